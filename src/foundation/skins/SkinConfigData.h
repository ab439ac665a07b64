#pragma once

#include <vector>

#include "foundation/skins/SkinItemData.h"
#include "platform/assets/ConfigAsset.h"

namespace ph {

// One list of the skin catalogue ("skinconfig/PinSkinConfigData",
// "skinconfig/mother/HatSkinConfigData", ...), in the order the skin popup
// shows it.
class SkinConfigData : public ConfigAsset {
  public:
    std::vector<SkinItemData> skinItemDatas;

    // Authoring tool: regroups the list as shop, level, daily, giftbox,
    // pumpkin, each group by unlockConditionValue ascending (stable).
    void SortOrder();
};

}  // namespace ph
