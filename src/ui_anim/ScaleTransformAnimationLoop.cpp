/*
 * Starts one endless scale tween whose alternate loops run backwards, so a full breath takes twice
 * the duration, 2 s by default.
 */
#include "ui_anim/ScaleTransformAnimationLoop.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ScaleTransformAnimationLoop) {
    type.Field("targetScale", &ScaleTransformAnimationLoop::targetScale);
    type.Field("duration", &ScaleTransformAnimationLoop::duration);
}

void ScaleTransformAnimationLoop::OnStart() {
    Tweens::Scale(object(), targetScale, duration)
        .WithEase(Ease::Linear)
        .WithLoops(Tween::kForever, LoopMode::Yoyo);
}

}  // namespace ph
