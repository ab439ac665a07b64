/*
 * Registers the type with what it inherits from AnimationController and adds nothing of its own.
 */
#include "story/animation/CustomAnimationController.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CustomAnimationController) {
    type.Inherits<AnimationController>();
}

}  // namespace ph
