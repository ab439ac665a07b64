/*
 * Runs a piece's events in order: Play fires onStart, and ForceComplete fires onComplete and then
 * actionComplete. No state records that a piece has started or ended, so each call fires its
 * events again.
 */
#include "story/animation/AnimationController.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(AnimationController) {
    type.Field("onStart", &AnimationController::onStart);
    type.Field("onComplete", &AnimationController::onComplete);
    type.Field("isPlayOnStarted", &AnimationController::isPlayOnStarted);
    type.Operation("Play", &AnimationController::Play);
    type.Operation("PlayFinishAnimation", &AnimationController::PlayFinishAnimation);
    type.Operation("ForceComplete", &AnimationController::ForceComplete);
}

void AnimationController::OnStart() {
    if (isPlayOnStarted) Play();
}

void AnimationController::Play() {
    onStart.Invoke();
}

void AnimationController::ForceComplete() {
    // Authored listeners come before the code's action, so the pieces wired to this one are told
    // to play first.
    onComplete.Invoke();
    // A copy: the action may replace itself or end the piece.
    if (std::function<void()> action = actionComplete) action();
}

}  // namespace ph
