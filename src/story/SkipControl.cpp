/*
 * Connects the tap and starts the label's fade independently, so a screen may pass null for either
 * widget.
 */
#include "story/SkipControl.h"

#include "platform/tween/Easing.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace ph {

void SkipControl::Prepare(Button* button, TextLabel* label, std::function<void()> onSkip) {
    if (button) button->onTap.Add(std::move(onSkip));
    if (label) {
        // Cleared at once because the fade waits: the label is fully shown after 0.5 + 0.5 = 1 s.
        label->SetAlpha(0.0f);
        UiTweens::Fade(label, 1.0f, kLabelFade).WithDelay(kLabelDelay).WithEase(Ease::Linear);
    }
}

}  // namespace ph
