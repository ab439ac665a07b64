#pragma once

#include <vector>

#include "foundation/room_data/ElementTarget.h"
#include "foundation/room_data/RoomElementConfig.h"
#include "platform/assets/AssetRef.h"
#include "platform/assets/ConfigAsset.h"
#include "platform/render/Sprite.h"

namespace ph {

// The authored room catalogue: the room's elements and the ordered list of
// room pieces that levels hand out (loaded from "TargetConfig").
class TargetConfigSO : public ConfigAsset {
  public:
    int roomId = 0;
    AssetRef<Sprite> roomIcon;  // not read by logic
    // The next piece a level hands out is the entry at the number of pieces
    // collected so far, over all elements.
    std::vector<ElementTarget> listTargetConfigs;
    std::vector<RoomElementConfig> roomElementConfigs;
};

}  // namespace ph
