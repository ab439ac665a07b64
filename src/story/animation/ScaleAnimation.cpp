/*
 * Play sets the node to scaleFrom and tweens it to scaleTo; the end of the tween calls
 * ForceComplete, which runs onComplete and then actionComplete.
 */
#include "story/animation/ScaleAnimation.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ScaleAnimation) {
    type.Inherits<AnimationController>();
    type.Field("target", &ScaleAnimation::target);
    type.Field("scaleFrom", &ScaleAnimation::scaleFrom);
    type.Field("scaleTo", &ScaleAnimation::scaleTo);
    type.Field("duration", &ScaleAnimation::duration);
    type.Field("scaleOnStarted", &ScaleAnimation::scaleOnStarted);
}

void ScaleAnimation::OnStart() {
    // Replaces the base's OnStart, so isPlayOnStarted has no effect on this type.
    if (scaleOnStarted) Play();
}

void ScaleAnimation::Play() {
    onStart.Invoke();
    SceneObject* node = target ? target.get() : object();
    // Set outright, so a replay starts from the same size wherever the last one left the node.
    node->SetLocalScale({scaleFrom, scaleFrom, scaleFrom});
    Handle<ScaleAnimation> self(this);
    Tweens::Scale(node, scaleTo, duration).WithEase(Ease::Linear).WhenCompleted([self] {
        if (ScaleAnimation* s = self.get()) s->ForceComplete();
    });
}

}  // namespace ph
