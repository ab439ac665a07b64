/*
 * Registers the fields of a room element and shows the picture that belongs to a level on a given
 * image.
 */
#include "foundation/room_data/RoomElementConfig.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace ph {

PH_REGISTER_RECORD(RoomElementConfig) {
    type.Field("elementId", &RoomElementConfig::elementId);
    type.Field("targetUnlockConditions", &RoomElementConfig::targetUnlockConditions);
    type.Field("elementIcon", &RoomElementConfig::elementIcon);
    type.Field("listSprites", &RoomElementConfig::listSprites);
}

void RoomElementConfig::SetItemWithLevel(int level, Image* imageElement) const {
    if (!imageElement || listSprites.empty()) return;
    const int last = static_cast<int>(listSprites.size()) - 1;
    // With three pictures, level 5 shows index 2 and level -1 shows index 0. The empty-list return
    // above matters here, since `last` would be -1 and std::clamp needs its low bound not above
    // its high one.
    const AssetRef<Sprite>& picture = listSprites[static_cast<size_t>(std::clamp(level, 0, last))];
    imageElement->SetSprite(picture.shared());
    imageElement->SetNativeSize();
}

}  // namespace ph
