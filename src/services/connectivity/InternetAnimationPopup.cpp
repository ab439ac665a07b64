/*
 * Plays the popup's show and hide as paired scale and fade tweens. Activation sets timers or shows
 * at once, and both directions run through Animate, whose scale tween reports the end.
 * `isAnimationCompleted` is the shared gate: it is false while a tween plays, and OnHide does
 * nothing until it is true again.
 */
#include "services/connectivity/InternetAnimationPopup.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTweens.h"
#include "platform/window/Screen.h"

namespace ph {

PH_REGISTER_COMPONENT(InternetAnimationPopup) {
    type.Field("background", &InternetAnimationPopup::background);
    type.Field("content", &InternetAnimationPopup::content);
    type.Field("backgroundEndAlpha", &InternetAnimationPopup::backgroundEndAlpha);
    type.Field("showDuration", &InternetAnimationPopup::showDuration);
    type.Field("showDelay", &InternetAnimationPopup::showDelay);
    type.Field("delayInitOnly", &InternetAnimationPopup::delayInitOnly);
    type.Field("destroyOnHide", &InternetAnimationPopup::destroyOnHide);
    type.Operation("OnShow", &InternetAnimationPopup::OnShow);
    type.Operation("OnHide", &InternetAnimationPopup::OnHide);
    type.Operation("HideContent", &InternetAnimationPopup::HideContent);
}

void InternetAnimationPopup::OnCreate() {
    UiLayout::SyncTree(object());
    initialPositionX = object()->localPosition().x;
    if (UiRect* rect = content.get()) initialPositionY = rect->object()->localPosition().y;
    // The hidden position lies two screen widths to the left and one height down: on a 1080 by
    // 1920 screen, a start at 0, 0 gives -2160 and -1920.
    hidePositionX = initialPositionX - 2.0f * static_cast<float>(Screen::width());
    hidePositionY = initialPositionY - static_cast<float>(Screen::height());
}

void InternetAnimationPopup::OnEnable() {
    // Timers left from an earlier activation would otherwise fire into this one.
    CancelCall("OnShow");
    CancelCall("OnHide");
    // Counted from activation and not from the end of the delay: a duration of 3 with a delay of 1
    // starts the hide about 2 seconds after the show begins. A call that lands during the show is
    // dropped.
    if (showDuration > 0.0f) ScheduleCall("OnHide", showDuration);
    if (showDelay <= 0.0f) {
        OnShow();
        return;
    }
    HideContent();
    ScheduleCall("OnShow", showDelay);
    // Cleared after the call is scheduled, so this activation still waits and later ones show at
    // once.
    if (delayInitOnly) showDelay = 0.0f;
}

void InternetAnimationPopup::HideContent() {
    if (UiRect* rect = content.get()) rect->object()->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (Image* image = background.get()) image->SetAlpha(0.0f);
}

void InternetAnimationPopup::OnShow() {
    Animate(0.0f, 1.0f, 0.0f, backgroundEndAlpha, false);
}

void InternetAnimationPopup::OnHide() {
    if (!isAnimationCompleted) return;
    CancelCall("OnShow");
    CancelCall("OnHide");
    // Animate returns early without content and would never reach FinishHide, so the popup is
    // closed directly.
    if (!content.get()) {
        FinishHide();
        return;
    }
    Animate(1.0f, 0.0f, backgroundEndAlpha, 0.0f, true);
}

void InternetAnimationPopup::Animate(float fromScale, float toScale, float fromAlpha, float toAlpha,
                                     bool hiding) {
    UiRect* rect = content.get();
    // Must precede the clearing of the flag, which no tween would set again without a panel.
    if (!rect) return;
    SceneObject* panel = rect->object();
    Tweens::KillTweensOf(panel);
    Image* image = background.get();
    if (image) Tweens::KillTweensOf(image);
    isAnimationCompleted = false;
    // The popup may be destroyed before the tween ends, so the callback resolves a handle rather
    // than using `this`.
    Handle<InternetAnimationPopup> self(this);
    panel->SetLocalScale({fromScale, fromScale, fromScale});
    Tweens::Scale(panel, toScale, ANIMATION_DURATION)
        .WithEase(hiding ? Ease::InBack : Ease::OutBack)
        .InUnscaledTime()
        .WhenCompleted([self, hiding] {
            InternetAnimationPopup* popup = self.get();
            if (!popup) return;
            if (hiding) {
                popup->FinishHide();
            } else {
                popup->isAnimationCompleted = true;
            }
        });
    if (image) {
        image->SetAlpha(fromAlpha);
        UiTweens::Fade(image, toAlpha, ANIMATION_DURATION).WithEase(Ease::Linear).InUnscaledTime();
    }
}

void InternetAnimationPopup::FinishHide() {
    if (destroyOnHide) {
        SceneObject::Destroy(object());
        return;
    }
    // The gate opens again here because the hide tween does not do it, so the next activation can
    // be hidden too.
    object()->SetActive(false);
    isAnimationCompleted = true;
}

}  // namespace ph
