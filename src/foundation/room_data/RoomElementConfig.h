#pragma once

#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"

namespace ph {

class Image;

// One element of the room in the authored room catalogue.
struct RoomElementConfig {
    int elementId = 0;               // authored, not read by logic
    int targetUnlockConditions = 4;  // room pieces needed to unlock the element
    AssetRef<Sprite> elementIcon;
    // The element's picture per level; index 1 also stands for the element in
    // the room-target popup.
    std::vector<AssetRef<Sprite>> listSprites;

    // Shows the picture of `level` (clamped to the pictures there are) on
    // `imageElement`, at the picture's own size.
    void SetItemWithLevel(int level, Image* imageElement) const;
};

}  // namespace ph
