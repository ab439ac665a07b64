/*
 * Registers the configuration asset's three sections, each a nested record with a registration of
 * its own in its own source.
 */
#include "services/config/GameConfigScriptable.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(GameConfigScriptable) {
    type.Field("adsConfig", &GameConfigScriptable::adsConfig);
    type.Field("remoteConfig", &GameConfigScriptable::remoteConfig);
    type.Field("crossPromotionConfigData", &GameConfigScriptable::crossPromotionConfigData);
}

}  // namespace ph
