/*
 * Registers both lists of the config asset, feature popups and finish scenes, by name.
 */
#include "story/FinishSceneConfigs.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(FinishSceneConfigs) {
    type.Field("featurePopupConfigs", &FinishSceneConfigs::featurePopupConfigs);
    type.Field("configs", &FinishSceneConfigs::configs);
}

}  // namespace ph
