/*
 * Registers the virtual methods as named operations; calls through these member pointers reach a
 * variant's override.
 */
#include "level/story/AnimationAction.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(AnimationAction) {
    type.Operation("PlayAnimation", &AnimationAction::PlayAnimation);
    type.Operation("StopAnimation", &AnimationAction::StopAnimation);
    type.Operation("DoCompleteCallback", &AnimationAction::DoCompleteCallback);
}

}  // namespace ph
