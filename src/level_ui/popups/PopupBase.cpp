#include "level_ui/popups/PopupBase.h"

#include <vector>

#include "platform/core/Color.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupBase) {
    type.Field("buttonFadeDelay", &PopupBase::buttonFadeDelay);
    type.Field("textFadeDelay", &PopupBase::textFadeDelay);
}

namespace {

// What the control shows: its own picture and every label on it.
std::vector<Graphic*> ControlGraphics(Button* button) {
    std::vector<Graphic*> out;
    if (Image* image = button->object()->GetComponent<Image>()) out.push_back(image);
    for (TextLabel* label : button->object()->GetComponentsInChildren<TextLabel>(true)) {
        out.push_back(label);
    }
    return out;
}

}  // namespace

void PopupBase::OnEnable() {
    if (buttonFadeDelay) FadeInButton();
    if (textFadeDelay) FadeInText();
}

void PopupBase::FadeInButton() {
    FadeInControl(buttonFadeDelay.get(), buttonFadeDelay.get());
}

// The label's button is the control; the label's own fade is what the delay
// and the tween belong to.
void PopupBase::FadeInText() {
    TextLabel* label = textFadeDelay.get();
    SceneObject* parent = label->object()->parent();
    Button* button = parent ? parent->GetComponent<Button>() : nullptr;
    if (!button) {
        Tweens::KillTweensOf(label);
        label->SetAlpha(0.0f);
        Tweens::FloatValue(
            label, [label] { return label->alpha(); }, [label](float a) { label->SetAlpha(a); },
            1.0f, kFadeSeconds)
            .WithEase(Ease::Linear)
            .WithDelay(kFadeDelaySeconds);
        return;
    }
    FadeInControl(button, label);
}

// The whole control (its picture and its labels) is hidden and inert for the
// delay, then fades in as one and takes taps when the fade ends. While it
// waits it is hidden rather than greyed, so the greyed look of an inert
// button is not drawn over the fade.
void PopupBase::FadeInControl(Button* button, TweenTarget owner) {
    Tweens::KillTweensOf(owner);
    button->SetInteractable(false);
    button->disabledTint = Color::White();
    std::vector<Handle<Graphic>> graphics;
    for (Graphic* g : ControlGraphics(button)) {
        Tweens::KillTweensOf(g);
        g->SetAlpha(0.0f);
        graphics.emplace_back(g);
    }
    Handle<Button> handle = button;
    Tweens::FloatValue(
        owner, [] { return 0.0f; },
        [graphics](float a) {
            for (const Handle<Graphic>& g : graphics) {
                if (Graphic* graphic = g.get()) graphic->SetAlpha(a);
            }
        },
        1.0f, kFadeSeconds)
        .WithEase(Ease::Linear)
        .WithDelay(kFadeDelaySeconds)
        .WhenCompleted([handle] {
            if (Button* b = handle.get()) b->SetInteractable(true);
        });
}

}  // namespace ph
