/*
 * Registers the four animation names under their field names, so that a set can be filled in as
 * data.
 */
#include "home/home_ui/SkeAnimationHomeConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(SkeAnimationHomeConfig) {
    type.Field("motherAnimation", &SkeAnimationHomeConfig::motherAnimation);
    type.Field("daugtherAnimation", &SkeAnimationHomeConfig::daugtherAnimation);
    type.Field("motherPlay", &SkeAnimationHomeConfig::motherPlay);
    type.Field("daugtherPlay", &SkeAnimationHomeConfig::daugtherPlay);
}

}  // namespace ph
