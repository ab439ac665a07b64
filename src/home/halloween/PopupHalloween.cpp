/*
 * Keeps the pumpkin cells, the balance text and the dressed characters in line with the stored
 * progress. Opening the popup and completing a purchase both end in RefreshView; a purchase
 * updates the characters first.
 */
#include "home/halloween/PopupHalloween.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "home/halloween/HalloweenItemCell.h"
#include "home/skins/CharacterSkinApplyUI.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupHalloween) {
    type.Field("cells", &PopupHalloween::cells);
    type.Field("textPumpkin", &PopupHalloween::textPumpkin);
    type.Field("characterSkins", &PopupHalloween::characterSkins);
    type.Operation("RefreshView", &PopupHalloween::RefreshView);
    type.Operation("BuySuccessCallback", &PopupHalloween::BuySuccessCallback);
}

void PopupHalloween::OnEnable() {
    AnalyticsEvents::LogEvent("halloween_screen_view");
    RefreshView();
}

void PopupHalloween::OnDisable() {
    AnalyticsEvents::LogEvent("halloween_close_btn_interact");
    // The empty callback means nothing here waits for the interstitial; without a bridge, hiding
    // only logs.
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowInterstitial("popup_halloween", std::function<void()>{}, true);
    }
}

void PopupHalloween::RefreshView() {
    // One read serves the cells and the label, so they agree within a refresh.
    const int balance = UserData::pumbkin();
    for (const Handle<HalloweenItemCell>& cell : cells) {
        if (HalloweenItemCell* c = cell.get()) c->UpdateView(balance);
    }
    if (TextLabel* label = textPumpkin.get()) {
        label->SetText("Pumpkins: " + std::to_string(balance));
    }
}

void PopupHalloween::BuySuccessCallback() {
    // UpdateSkin is given no skin, so the purchase must already be recorded when this runs;
    // HalloweenItemCell calls back only after selecting the item.
    for (const Handle<CharacterSkinApplyUI>& character : characterSkins) {
        if (CharacterSkinApplyUI* c = character.get()) c->UpdateSkin();
    }
    RefreshView();
}

}  // namespace ph
