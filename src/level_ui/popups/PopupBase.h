#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TweenTarget.h"

namespace ph {

class Button;
class TextLabel;

// Base of the result popups: their decline control fades in late, so for
// the first 3 s after the popup shows it cannot be tapped by accident. The
// whole control (its picture and its labels) stays hidden until its fade.
// `buttonFadeDelay` is a button whose picture fades in; `textFadeDelay` is a
// label whose parent carries the button. Either may be empty.
class PopupBase : public Component {
  public:
    static constexpr float kFadeDelaySeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;

    Handle<Button> buttonFadeDelay;
    Handle<TextLabel> textFadeDelay;

    void OnEnable() override;

  private:
    void FadeInButton();
    void FadeInText();
    void FadeInControl(Button* button, TweenTarget owner);
};

}  // namespace ph
