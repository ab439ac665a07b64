/*
 * Covers and uncovers a scene by tweening the alpha of one image, and runs a caller's action when
 * the cover is complete. Each fade first kills the tweens on the image and sets its own starting
 * alpha, so two fades never compete for it. The component is reachable through `Instance` from its
 * creation to its destruction.
 */
#include "foundation/scene_flow/FadeController.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiTweens.h"

namespace ph {

PH_REGISTER_COMPONENT(FadeController) {
    type.Field("imageFade", &FadeController::imageFade);
    type.Operation("FadeOut", &FadeController::FadeOut);
}

void FadeController::OnCreate() {
    Instance.Register(this);
}

void FadeController::OnDestroy(bool) {
    // If another controller has registered in the meantime, it stays registered, because Release
    // clears only a matching pointer.
    Instance.Release(this);
}

void FadeController::FadeOut() {
    Image* image = imageFade.get();
    if (!image) {
        Log::Warning("FadeController on \"" + object()->Path() + "\" has no fade image");
        return;
    }
    Tweens::KillTweensOf(image);
    // Starts from full cover whatever the alpha was, so the reveal looks the same even when it
    // interrupts a FadeIn.
    image->SetAlpha(1.0f);
    UiTweens::Fade(image, 0.0f, kFadeOutSeconds).WithEase(Ease::Linear).InUnscaledTime();
}

void FadeController::FadeIn(std::function<void()> actionComplete, float targetFade) {
    Image* image = imageFade.get();
    if (!image) {
        // Without a cover the change still has to happen.
        Log::Warning("FadeController on \"" + object()->Path() + "\" has no fade image");
        if (actionComplete) actionComplete();
        return;
    }
    // Killing the running fade drops its completion with it.
    Tweens::KillTweensOf(image);
    image->SetAlpha(0.0f);
    UiTweens::Fade(image, targetFade, kFadeInSeconds)
        .WithEase(Ease::Linear)
        .InUnscaledTime()
        .WhenCompleted([action = std::move(actionComplete)] {
            if (action) action();
        });
}

}  // namespace ph
