/*
 * Plays a piece by tweening moveTransform to targetPoint, with an optional turn alongside. The
 * move tween alone decides completion. Arrival invokes onComplete directly instead of calling
 * ForceComplete, so actionComplete does not run then.
 */
#include "story/animation/MoveAnimationController.h"

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(MoveAnimationController) {
    type.Inherits<AnimationController>();
    type.Field("rotateTarget", &MoveAnimationController::rotateTarget);
    type.Field("moveTransform", &MoveAnimationController::moveTransform);
    type.Field("targetPoint", &MoveAnimationController::targetPoint);
    type.Field("duration", &MoveAnimationController::duration);
    type.Field("delay", &MoveAnimationController::delay);
    type.Operation("FlipTarget", &MoveAnimationController::FlipTarget);
    type.Operation("OnCancelAnimation", &MoveAnimationController::OnCancelAnimation);
}

void MoveAnimationController::Play() {
    // Fires before the nodes are checked, so its listeners run even when nothing can move;
    // onComplete does not follow in that case.
    onStart.Invoke();
    SceneObject* moved = moveTransform.get();
    const SceneObject* goal = targetPoint.get();
    if (!moved || !goal) {
        Log::Warning("MoveAnimationController: \"" + object()->name() +
                     "\" needs a node to move and a target point");
        return;
    }
    // The component may be gone when the tween ends, so the callback holds a handle and checks it.
    Handle<MoveAnimationController> self(this);
    // The goal's position is read once, here; a target point that moves later is not followed.
    Tweens::Move(moved, goal->position(), duration)
        .WithDelay(delay)
        .WithEase(Ease::Linear)
        .WhenCompleted([self] {
            if (MoveAnimationController* c = self.get()) c->onComplete.Invoke();
        });
    if (rotateTarget) {
        // Same delay and duration as the move, so the turn ends on arrival.
        Tweens::Rotate(moved, goal->eulerAngles(), duration)
            .WithDelay(delay)
            .WithEase(Ease::Linear);
    }
}

void MoveAnimationController::FlipTarget() {
    if (SceneObject* moved = moveTransform.get()) {
        Vec3 scale = moved->localScale();
        // A sign change, so a second flip restores the first facing.
        scale.x = -scale.x;
        moved->SetLocalScale(scale);
    }
}

void MoveAnimationController::OnCancelAnimation() {
    // Both tweens run on the moved node, so this one call covers the turn as well as the move.
    if (SceneObject* moved = moveTransform.get()) Tweens::KillTweensOf(moved);
}

}  // namespace ph
