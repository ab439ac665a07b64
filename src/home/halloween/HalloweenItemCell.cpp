/*
 * Shows one skin's purchase state and carries out the purchase. UpdateView works from the pumpkin
 * balance the popup hands it, while OnBuyTapped reads the balance afresh from UserData before
 * spending. A successful purchase flows from the stored balance to the unlock and the selection,
 * then back to the popup, whose refresh calls UpdateView on its cells again.
 */
#include "home/halloween/HalloweenItemCell.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "home/halloween/PopupHalloween.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(HalloweenItemCell) {
    type.Field("skinItemData", &HalloweenItemCell::skinItemData);
    type.Field("popupHalloween", &HalloweenItemCell::popupHalloween);
    type.Field("textPrice", &HalloweenItemCell::textPrice);
    type.Field("textBuy", &HalloweenItemCell::textBuy);
    type.Field("goLock", &HalloweenItemCell::goLock);
    type.Field("goBuyButton", &HalloweenItemCell::goBuyButton);
    type.Field("goDone", &HalloweenItemCell::goDone);
    type.Operation("OnBuyTapped", &HalloweenItemCell::OnBuyTapped);
}

namespace {}  // namespace

// Leaves exactly one of the three marks on. At a price of 50, a balance of 50 shows the buy button
// and 49 shows the lock. An owned skin returns early, so its price texts are not rewritten.
void HalloweenItemCell::UpdateView(int currentPumpkin) {
    if (skinItemData.IsUnlocked()) {
        SetActiveIfAlive(goLock, false);
        SetActiveIfAlive(goBuyButton, false);
        SetActiveIfAlive(goDone, true);
        return;
    }
    const int price = skinItemData.unlockConditionValue;
    const bool affordable = currentPumpkin >= price;
    SetActiveIfAlive(goLock, !affordable);
    SetActiveIfAlive(goBuyButton, affordable);
    SetActiveIfAlive(goDone, false);
    const std::string text = std::to_string(price);
    if (TextLabel* label = textPrice.get()) label->SetText(text);
    if (TextLabel* label = textBuy.get()) label->SetText(text);
}

void HalloweenItemCell::OnBuyTapped() {
    const int price = skinItemData.unlockConditionValue;
    const int balance = UserData::pumbkin();
    // The button shows only while affordable; a stale tap buys nothing.
    if (skinItemData.IsUnlocked() || balance < price) return;
    // Payment, unlock and selection come before the callback because the popup's refresh reads the
    // stored balance and this skin's unlocked state.
    UserData::pumbkin(balance - price);
    skinItemData.SetIsUnlocked();
    UserData::SetSelectedItem(skinItemData.characterSkinType,
                              static_cast<int>(skinItemData.itemType), skinItemData.itemId);
    if (PopupHalloween* popup = popupHalloween.get()) popup->BuySuccessCallback();
    AnalyticsEvents::LogEvent("popup_halloween_buy_item", "skin_item", skinItemData.IconName());
}

}  // namespace ph
