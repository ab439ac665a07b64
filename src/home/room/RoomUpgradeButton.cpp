/*
 * Shows an upgrade's icon and price and passes taps on to a callback. The tap listener is added
 * once in OnCreate and reads actionClick at tap time, so UpdateView can swap the action on each
 * refresh without adding listeners.
 */
#include "home/room/RoomUpgradeButton.h"

#include <string>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(RoomUpgradeButton) {
    type.Field("imageIcon", &RoomUpgradeButton::imageIcon);
    type.Field("textPrice", &RoomUpgradeButton::textPrice);
    type.Field("buttonUpgrade", &RoomUpgradeButton::buttonUpgrade);
    type.Operation("OnTapped", &RoomUpgradeButton::OnTapped);
    type.Operation("SetInteractable", &RoomUpgradeButton::SetInteractable);
}

void RoomUpgradeButton::OnCreate() {
    if (Button* button = buttonUpgrade.get()) {
        Handle<RoomUpgradeButton> self(this);
        button->onTap.Add([self] {
            if (RoomUpgradeButton* b = self.get()) b->OnTapped();
        });
    }
}

void RoomUpgradeButton::UpdateView(std::shared_ptr<Sprite> icon, int price,
                                   std::function<void()> onClick) {
    // A null icon leaves the old sprite in place; the price and callback still change.
    if (Image* image = imageIcon.get(); image && icon) image->SetSprite(std::move(icon));
    if (TextLabel* label = textPrice.get()) label->SetText(std::to_string(price));
    actionClick = std::move(onClick);
}

// Affects only the button. UpdateView doesn't touch this state, so the caller sets it again after
// a price or balance change.
void RoomUpgradeButton::SetInteractable(bool active) {
    if (Button* button = buttonUpgrade.get()) button->SetInteractable(active);
}

void RoomUpgradeButton::OnTapped() {
    if (actionClick) actionClick();
}

}  // namespace ph
