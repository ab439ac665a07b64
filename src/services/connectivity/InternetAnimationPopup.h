#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace ph {

// The no-connection popup's show and hide: on activation the content scales
// from 0 to 1 over 0.25 s (ease-out-back) while the dimming background fades
// in to `backgroundEndAlpha`; OnHide scales it back to 0 (ease-in-back),
// fades the background out and then deactivates the popup (or destroys it
// with `destroyOnHide`). A hide asked for while a show or hide plays is
// ignored. `showDuration` hides it by itself that long after activation;
// `showDelay` shows it only that long after. All in unscaled time.
class InternetAnimationPopup : public Component {
  public:
    static constexpr float ANIMATION_DURATION = 0.25f;

    Handle<Image> background;  // may be empty
    Handle<UiRect> content;
    float backgroundEndAlpha = 0.9f;
    float showDuration = 0.0f;
    float showDelay = 0.0f;
    bool delayInitOnly = false;
    bool destroyOnHide = false;

    float initialPositionX = 0.0f;
    float initialPositionY = 0.0f;
    float hidePositionX = 0.0f;
    float hidePositionY = 0.0f;
    bool isAnimationCompleted = true;

    void OnShow();
    void OnHide();
    // Puts the content in its hidden pose (scale 0) at once.
    void HideContent();

    void OnCreate() override;
    void OnEnable() override;

  private:
    void Animate(float fromScale, float toScale, float fromAlpha, float toAlpha, bool hiding);
    void FinishHide();
};

}  // namespace ph
