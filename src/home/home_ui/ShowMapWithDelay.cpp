/*
 * Waits, dims a sprite and then reveals the map; with no sprite to fade, the map appears as soon
 * as the delay ends.
 */
#include "home/home_ui/ShowMapWithDelay.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"

namespace ph {

PH_REGISTER_COMPONENT(ShowMapWithDelay) {
    type.Field("fadeSprite", &ShowMapWithDelay::fadeSprite);
    type.Field("goMap", &ShowMapWithDelay::goMap);
    type.Operation("FadeAndShowMap", &ShowMapWithDelay::FadeAndShowMap);
}

void ShowMapWithDelay::OnStart() {
    ScheduleCall("FadeAndShowMap", kDelaySeconds);
}

void ShowMapWithDelay::FadeAndShowMap() {
    // The completion callback holds its own handle, so it does not need this component after the
    // fade and skips a map that is gone.
    Handle<SceneObject> map = goMap;
    auto showMap = [map] {
        if (SceneObject* o = map.get()) o->SetActive(true);
    };
    SpriteRenderer* sprite = fadeSprite.get();
    if (!sprite) {
        showMap();
        return;
    }
    RenderTweens::Fade(sprite, kFadeAlpha, kFadeSeconds)
        .WithEase(Ease::Linear)
        .WhenCompleted(showMap);
}

}  // namespace ph
