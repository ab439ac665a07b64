/*
 * Registers a finish scene's level and its animation names under their field names.
 */
#include "story/FinishSceneConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(FinishSceneConfig) {
    type.Field("level", &FinishSceneConfig::level);
    type.Field("listAnimationNames", &FinishSceneConfig::listAnimationNames);
}

}  // namespace ph
