#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "ui_anim/PopupAnimationType.h"

namespace ph {

// Carried by every popup. Activating the popup shows it: the content scales
// or slides in while the dimming background fades in. OnHide plays it out
// and then deactivates (or destroys) the popup. A hide asked for while a show
// or hide is still playing is ignored. Optionally the popup hides itself
// `showDuration` after each activation, or shows only `showDelay` after it.
// Its tweens run in unscaled time, so popups move while the game is paused.
class AnimationPopup : public Component {
  public:
    Handle<Image> background;  // may be empty
    Handle<UiRect> content;
    PopupAnimationType animationType = PopupAnimationType::moveLeft;
    float backgroundEndAlpha = 0.9f;
    float showDuration = 0.0f;
    float showDelay = 0.0f;
    bool delayInitOnly = false;
    bool destroyOnHide = false;
    float ANIMATION_DURATION = 0.25f;

    // Recorded when the popup is created.
    float initialPositionX = 0.0f;  // the popup root's local x
    float initialPositionY = 0.0f;  // the content's local y
    float hidePositionX = 0.0f;
    float hidePositionY = 0.0f;
    bool isAnimationCompleted = true;

    CallbackList actionHideCompleted;

    void OnShow();
    void OnHide();
    // Puts the content in its hidden pose at once.
    void HideContent();

    void OnCreate() override;
    void OnEnable() override;

  private:
    // Gives hidePositionX the side the content leaves by.
    void FixHideSide();
    void KillContentTweens();
    void FadeBackground(float from, float to);
    void FinishHide();
};

}  // namespace ph
