#include "foundation/room_data/RoomElementConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(RoomElementConfig) {
    type.Field("elementId", &RoomElementConfig::elementId);
    type.Field("targetUnlockConditions", &RoomElementConfig::targetUnlockConditions);
    type.Field("elementIcon", &RoomElementConfig::elementIcon);
    type.Field("listSprites", &RoomElementConfig::listSprites);
}

}  // namespace ph
