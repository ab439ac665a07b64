/*
 * Registers the four fields of the room catalogue with the reflection system by name; it has no
 * other logic.
 */
#include "foundation/room_data/TargetConfigSO.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(TargetConfigSO) {
    type.Field("roomId", &TargetConfigSO::roomId);
    type.Field("roomIcon", &TargetConfigSO::roomIcon);
    type.Field("listTargetConfigs", &TargetConfigSO::listTargetConfigs);
    type.Field("roomElementConfigs", &TargetConfigSO::roomElementConfigs);
}

}  // namespace ph
