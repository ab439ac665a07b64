/*
 * Repeats one relative, linear turn of -360 degrees, each loop adding to the last, so the speed
 * stays even.
 */
#include "ui_anim/RotateAnimation.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(RotateAnimation) {}

void RotateAnimation::OnStart() {
    Tweens::RotateZ(object(), -360.0f, kTurnSeconds)
        .AsRelative()
        .WithEase(Ease::Linear)
        .WithLoops(Tween::kForever, LoopMode::Incremental);
}

}  // namespace ph
