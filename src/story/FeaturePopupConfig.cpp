/*
 * Registers a feature popup's level and type under the names of their fields.
 */
#include "story/FeaturePopupConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(FeaturePopupConfig) {
    type.Field("level", &FeaturePopupConfig::level);
    type.Field("popupType", &FeaturePopupConfig::popupType);
}

}  // namespace ph
