/*
 * Registers the record's tag and animation with reflection, each under its own member name.
 */
#include "level/bombs/AnimationWithTag.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(AnimationWithTag) {
    type.Field("tagNameTarget", &AnimationWithTag::tagNameTarget);
    type.Field("animationConfig", &AnimationWithTag::animationConfig);
}

}  // namespace ph
