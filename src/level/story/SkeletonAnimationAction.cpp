/*
 * Hands the config to the character's TargetVisual along with this action, and runs the config's
 * completed callbacks when asked. With no visual set, PlayAnimation does nothing, and no callback
 * runs from it.
 */
#include "level/story/SkeletonAnimationAction.h"

#include "level/characters/TargetVisual.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(SkeletonAnimationAction) {
    type.Inherits<AnimationAction>();
    type.Field("animationConfig", &SkeletonAnimationAction::animationConfig);
    type.Field("targetVisual", &SkeletonAnimationAction::targetVisual);
}

void SkeletonAnimationAction::PlayAnimation() {
    if (TargetVisual* visual = targetVisual.get()) visual->PlayAnimation(animationConfig, this);
}

void SkeletonAnimationAction::DoCompleteCallback() {
    animationConfig.actionCallbackCompleted.Invoke();
}

}  // namespace ph
