/*
 * Looks the FadeController up on each call and keeps no pointer to it, so CoverThen still runs its
 * action when there is none.
 */
#include "story/ScreenFade.h"

#include "foundation/scene_flow/FadeController.h"

namespace ph {

void ScreenFade::CoverThen(std::function<void()> action) {
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(std::move(action), 1.0f);
    } else if (action) {
        action();
    }
}

void ScreenFade::Reveal() {
    if (FadeController* fade = FadeController::Instance) fade->FadeOut();
}

}  // namespace ph
