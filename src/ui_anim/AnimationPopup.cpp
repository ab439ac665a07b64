/*
 * Turns activation into a show and OnHide into a hide by moving the content between a resting pose
 * recorded in OnCreate and a hidden pose derived from it. For the animated types OnShow and OnHide
 * kill the running tweens, put the content at one pose and tween it to the other. They share
 * isAnimationCompleted, which is false while such a tween runs and makes OnHide return early. A
 * hide ends in FinishHide, which runs actionHideCompleted and then destroys or deactivates the
 * popup.
 */
#include "ui_anim/AnimationPopup.h"

#include <cmath>

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTweens.h"
#include "platform/window/Screen.h"

namespace ph {

PH_REGISTER_COMPONENT(AnimationPopup) {
    type.Field("background", &AnimationPopup::background);
    type.Field("content", &AnimationPopup::content);
    type.Field("animationType", &AnimationPopup::animationType);
    type.Field("backgroundEndAlpha", &AnimationPopup::backgroundEndAlpha);
    type.Field("showDuration", &AnimationPopup::showDuration);
    type.Field("showDelay", &AnimationPopup::showDelay);
    type.Field("delayInitOnly", &AnimationPopup::delayInitOnly);
    type.Field("destroyOnHide", &AnimationPopup::destroyOnHide);
    type.Field("ANIMATION_DURATION", &AnimationPopup::ANIMATION_DURATION);
    type.Field("actionHideCompleted", &AnimationPopup::actionHideCompleted);
    type.Operation("OnShow", &AnimationPopup::OnShow);
    type.Operation("OnHide", &AnimationPopup::OnHide);
    type.Operation("HideContent", &AnimationPopup::HideContent);
}

namespace {
void SetLocalX(SceneObject* o, float x) {
    Vec3 p = o->localPosition();
    o->SetLocalPosition({x, p.y, p.z});
}
void SetLocalY(SceneObject* o, float y) {
    Vec3 p = o->localPosition();
    o->SetLocalPosition({p.x, y, p.z});
}
}  // namespace

void AnimationPopup::OnCreate() {
    // Local positions follow the authored anchored ones from here on.
    UiLayout::SyncTree(object());
    initialPositionX = object()->localPosition().x;
    if (UiRect* rect = content.get()) initialPositionY = rect->object()->localPosition().y;
    // Two screen widths to the left: from x 0 on a screen 1000 wide this is -2000. FixHideSide
    // later sets the sign.
    hidePositionX = initialPositionX - 2.0f * static_cast<float>(Screen::width());
    // One screen height below rest: from y 100 on a screen 800 high this is -700.
    hidePositionY = initialPositionY - static_cast<float>(Screen::height());
}

void AnimationPopup::OnEnable() {
    // Calls left over from an earlier activation are dropped, or an old timer could hide the popup
    // just reopened.
    CancelCall("OnShow");
    CancelCall("OnHide");
    // Counted from activation, so showDelay uses up part of it: a duration of 3 with a delay of 1
    // leaves 2 s from the start of the show.
    if (showDuration > 0.0f) ScheduleCall("OnHide", showDuration);
    if (showDelay <= 0.0f) {
        OnShow();
        return;
    }
    // Without this the content would stand in its old pose until the delayed show.
    HideContent();
    ScheduleCall("OnShow", showDelay);
    // Only the first activation waits; later ones find zero and show at once.
    if (delayInitOnly) showDelay = 0.0f;
}

void AnimationPopup::FixHideSide() {
    // Starts from the magnitude, so repeated calls do not flip the side: -2000 becomes 2000 for
    // moveRight and stays -2000 for moveLeft.
    float away = std::fabs(hidePositionX);
    hidePositionX = animationType == PopupAnimationType::moveLeft ? -away : away;
}

void AnimationPopup::KillContentTweens() {
    if (UiRect* rect = content.get()) {
        // Sideways slides tween the rect, while scaling and vertical moves tween its scene object,
        // so both are cleared.
        Tweens::KillTweensOf(rect);
        Tweens::KillTweensOf(rect->object());
    }
    if (Image* image = background.get()) Tweens::KillTweensOf(image);
}

void AnimationPopup::FadeBackground(float from, float to) {
    Image* image = background.get();
    if (!image) return;
    // Sets the start alpha outright, because a killed fade may have stopped anywhere between the
    // two ends.
    image->SetAlpha(from);
    UiTweens::Fade(image, to, ANIMATION_DURATION).WithEase(Ease::Linear).InUnscaledTime();
}

void AnimationPopup::HideContent() {
    UiRect* rect = content.get();
    SceneObject* panel = rect ? rect->object() : nullptr;
    switch (animationType) {
        case PopupAnimationType::scale:
            if (panel) panel->SetLocalScale({0.0f, 0.0f, 0.0f});
            break;
        case PopupAnimationType::moveDown:
            if (panel) SetLocalY(panel, hidePositionY);
            break;
        case PopupAnimationType::moveLeft:
        case PopupAnimationType::moveRight:
            // Worked out at each use, so a changed animationType is followed.
            FixHideSide();
            if (panel) SetLocalX(panel, hidePositionX);
            break;
        case PopupAnimationType::none:
            FixHideSide();
            break;
    }
    // With none the background keeps its alpha, because OnShow returns for that type before the
    // fade that would bring it back.
    if (Image* image = background.get(); image && animationType != PopupAnimationType::none) {
        image->SetAlpha(0.0f);
    }
}

void AnimationPopup::OnShow() {
    UiRect* rect = content.get();
    // Returns with isAnimationCompleted as it was; OnHide has its own path for a popup without
    // content.
    if (!rect) return;
    SceneObject* panel = rect->object();
    if (animationType == PopupAnimationType::none) {
        panel->SetActive(true);
        return;
    }
    KillContentTweens();
    Handle<AnimationPopup> self(this);
    auto shown = [self] {
        if (AnimationPopup* popup = self.get()) popup->isAnimationCompleted = true;
    };
    isAnimationCompleted = false;
    Tween tween;
    switch (animationType) {
        case PopupAnimationType::scale:
            panel->SetLocalScale({0.0f, 0.0f, 0.0f});
            // OutBack carries the scale a little past 1 before it settles.
            tween = Tweens::Scale(panel, 1.0f, ANIMATION_DURATION).WithEase(Ease::OutBack);
            break;
        case PopupAnimationType::moveDown:
            SetLocalY(panel, hidePositionY);
            tween = Tweens::MoveLocalY(panel, initialPositionY, ANIMATION_DURATION)
                        .WithEase(Ease::Linear);
            break;
        default:  // moveLeft, moveRight
            FixHideSide();
            SetLocalX(panel, hidePositionX);
            tween = UiTweens::MoveAnchoredX(rect, initialPositionX, ANIMATION_DURATION)
                        .WithEase(Ease::Linear);
            break;
    }
    // The content's tween alone reports the end of the show; the background fade takes the same
    // time and has no callback.
    tween.InUnscaledTime().WhenCompleted(shown);
    FadeBackground(0.0f, backgroundEndAlpha);
}

void AnimationPopup::OnHide() {
    // A timed hide that lands inside the show animation is dropped and not retried: with no delay,
    // a showDuration of 0.2 falls within the default 0.25 s show, and the popup stays open.
    if (!isAnimationCompleted) return;
    // A show still pending would bring the content back during or after the hide.
    CancelCall("OnShow");
    CancelCall("OnHide");
    UiRect* rect = content.get();
    if (animationType == PopupAnimationType::none || !rect) {
        // Here the listeners run with the popup already inactive; after an animated hide they run
        // while it is still active.
        object()->SetActive(false);
        isAnimationCompleted = true;
        FinishHide();
        return;
    }
    SceneObject* panel = rect->object();
    KillContentTweens();
    Handle<AnimationPopup> self(this);
    auto hidden = [self] {
        if (AnimationPopup* popup = self.get()) popup->FinishHide();
    };
    isAnimationCompleted = false;
    Tween tween;
    switch (animationType) {
        case PopupAnimationType::scale:
            // The hide starts from the full resting pose, even when a delayed show has not run
            // yet.
            panel->SetLocalScale({1.0f, 1.0f, 1.0f});
            tween = Tweens::Scale(panel, 0.0f, ANIMATION_DURATION).WithEase(Ease::InBack);
            break;
        case PopupAnimationType::moveDown:
            SetLocalY(panel, initialPositionY);
            tween =
                Tweens::MoveLocalY(panel, hidePositionY, ANIMATION_DURATION).WithEase(Ease::Linear);
            break;
        default:  // moveLeft, moveRight
            FixHideSide();
            SetLocalX(panel, initialPositionX);
            tween = UiTweens::MoveAnchoredX(rect, hidePositionX, ANIMATION_DURATION)
                        .WithEase(Ease::Linear);
            break;
    }
    tween.InUnscaledTime().WhenCompleted(hidden);
    FadeBackground(backgroundEndAlpha, 0.0f);
}

void AnimationPopup::FinishHide() {
    // Listeners run before the destroy, so the popup's object still exists for them.
    actionHideCompleted.Invoke();
    if (destroyOnHide) {
        SceneObject::Destroy(object());
        return;
    }
    object()->SetActive(false);
    // Undoes the false set when the hide began, or the next activation could not be hidden before
    // its own show had finished.
    isAnimationCompleted = true;
}

}  // namespace ph
