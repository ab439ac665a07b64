/*
 * Shows a locked element's icon and progress text and passes taps on to a callback. OnCreate adds
 * a single tap listener that calls OnTapped, and UpdateView merely replaces the callback behind
 * it, so repeated refreshes don't stack up listeners.
 */
#include "home/room/RoomUnlockButton.h"

#include <string>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(RoomUnlockButton) {
    type.Field("textUnlocked", &RoomUnlockButton::textUnlocked);
    type.Field("imageIcon", &RoomUnlockButton::imageIcon);
    type.Operation("OnTapped", &RoomUnlockButton::OnTapped);
}

void RoomUnlockButton::OnCreate() {
    FindParts();
    if (Button* button = object()->GetComponent<Button>()) {
        Handle<RoomUnlockButton> self(this);
        button->onTap.Add([self] {
            if (RoomUnlockButton* b = self.get()) b->OnTapped();
        });
    }
}

void RoomUnlockButton::FindParts() {
    SceneObject* o = object();
    // Child lookup fills only handles that are still empty, so assigned parts win over child
    // order.
    if (!imageIcon && o->childCount() > 0) imageIcon = o->GetChild(0)->GetComponent<Image>();
    if (!textUnlocked && o->childCount() > 1) {
        textUnlocked = o->GetChild(1)->GetComponent<TextLabel>();
    }
}

void RoomUnlockButton::UpdateView(std::shared_ptr<Sprite> icon, const std::string& unlocked,
                                  std::function<void()> onClick) {
    // Covers an UpdateView that comes before OnCreate. A null icon keeps the previous sprite,
    // while the text and callback are replaced regardless.
    if (!imageIcon) FindParts();
    if (Image* image = imageIcon.get(); image && icon) image->SetSprite(std::move(icon));
    if (TextLabel* label = textUnlocked.get()) label->SetText(unlocked);
    actionClick = std::move(onClick);
}

void RoomUnlockButton::OnTapped() {
    if (actionClick) actionClick();
}

}  // namespace ph
