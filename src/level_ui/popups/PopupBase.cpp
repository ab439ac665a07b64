#include "level_ui/popups/PopupBase.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupBase) {
    type.Field("buttonFadeDelay", &PopupBase::buttonFadeDelay);
    type.Field("textFadeDelay", &PopupBase::textFadeDelay);
}

void PopupBase::OnEnable() {
    if (buttonFadeDelay) FadeInButton();
    if (textFadeDelay) FadeInText();
}

void PopupBase::FadeInButton() {
    Button* button = buttonFadeDelay.get();
    Tweens::KillTweensOf(button);
    button->SetInteractable(false);
    Image* image = button->object()->GetComponent<Image>();
    if (!image) {
        // Nothing to fade: keep the control inert for the same time.
        Handle<Button> handle = buttonFadeDelay;
        Tweens::DelayedCall(this, kFadeDelaySeconds + kFadeSeconds, [handle] {
            if (Button* b = handle.get()) b->SetInteractable(true);
        });
        return;
    }
    Tweens::KillTweensOf(image);
    image->SetAlpha(0.0f);
    Handle<Button> handle = buttonFadeDelay;
    Tweens::FloatValue(
        button, [image] { return image->alpha(); }, [image](float a) { image->SetAlpha(a); }, 1.0f,
        kFadeSeconds)
        .WithEase(Ease::Linear)
        .WithDelay(kFadeDelaySeconds)
        .WhenCompleted([handle] {
            if (Button* b = handle.get()) b->SetInteractable(true);
        });
}

void PopupBase::FadeInText() {
    TextLabel* label = textFadeDelay.get();
    SceneObject* parent = label->object()->parent();
    Button* button = parent ? parent->GetComponent<Button>() : nullptr;
    Handle<Button> handle = button;
    if (button) button->SetInteractable(false);
    Tweens::KillTweensOf(label);
    label->SetAlpha(0.0f);
    Tweens::FloatValue(
        label, [label] { return label->alpha(); }, [label](float a) { label->SetAlpha(a); }, 1.0f,
        kFadeSeconds)
        .WithEase(Ease::Linear)
        .WithDelay(kFadeDelaySeconds)
        .WhenCompleted([handle] {
            if (Button* b = handle.get()) b->SetInteractable(true);
        });
}

}  // namespace ph
