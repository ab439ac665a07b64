/*
 * Keeps a count for each side and turns the beam and both pans to angles worked out from the
 * difference. The angles come from the totals, not from the current pose, so a turn cut short by
 * the next count leaves no lasting error.
 */
#include "level/story/ScaleBarController.h"

#include <numbers>

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ScaleBarController) {
    type.Field("pointA", &ScaleBarController::pointA);
    type.Field("pointB", &ScaleBarController::pointB);
    type.Field("angleStepPoint", &ScaleBarController::angleStepPoint);
    type.Field("angleStepBar", &ScaleBarController::angleStepBar);
    type.Field("countA", &ScaleBarController::countA);
    type.Field("countB", &ScaleBarController::countB);
    type.Operation("OnPointA", &ScaleBarController::OnPointA);
    type.Operation("OnPointB", &ScaleBarController::OnPointB);
    type.Operation("UpdateRotation", &ScaleBarController::UpdateRotation);
}

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Turns `target` in the screen plane to `radians`, keeping its other two angles.
void TurnTo(SceneObject* target, float radians) {
    if (!target) return;
    // Ends a turn still under way, so that the old and new tweens do not both drive the same
    // angle.
    Tweens::KillTweensOf(target);
    const Vec3 now = target->localEulerAngles();
    Tweens::RotateLocal(target, {now.x, now.y, radians * kDegreesPerRadian},
                        ScaleBarController::kTurnSeconds)
        .WithEase(Ease::Linear);
}

}  // namespace

void ScaleBarController::OnPointA() {
    ++countA;
    UpdateRotation();
}

void ScaleBarController::OnPointB() {
    ++countB;
    UpdateRotation();
}

void ScaleBarController::UpdateRotation() {
    // With countA 3, countB 1 and both steps at 0.5, the beam goes to 1 radian (about 57.3
    // degrees) and the pans to -1. Equal counts bring them all back to zero.
    const float difference = static_cast<float>(countA - countB);
    TurnTo(object(), angleStepBar * difference);
    TurnTo(pointA.get(), -angleStepPoint * difference);
    TurnTo(pointB.get(), -angleStepPoint * difference);
}

}  // namespace ph
