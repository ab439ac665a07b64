/*
 * Drives one skin tile: it shows whether the item is owned, for sale, locked or available for an
 * ad, and handles selecting and unlocking it. SetData supplies the item and must come first,
 * because UpdateView, UpdateButtonBuyState and SetSelected all read skinItemData. Buying and
 * watching an ad both mark the item unlocked and then go through OnClick, so a newly gained skin
 * is selected by the same path as a tap on an owned one.
 */
#include "home/skins/ButtonSkin.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/skins/PopupSkin.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/HalloweenEvent.h"

namespace ph {

PH_REGISTER_COMPONENT(ButtonSkin) {
    type.Field("spriteCoin", &ButtonSkin::spriteCoin);
    type.Field("spritePumpkin", &ButtonSkin::spritePumpkin);
    type.Field("imageIcon", &ButtonSkin::imageIcon);
    type.Field("imagePriceCurrency", &ButtonSkin::imagePriceCurrency);
    type.Field("goSelected", &ButtonSkin::goSelected);
    type.Field("goBuyView", &ButtonSkin::goBuyView);
    type.Field("goLockView", &ButtonSkin::goLockView);
    type.Field("goAdView", &ButtonSkin::goAdView);
    type.Field("goLockEvent", &ButtonSkin::goLockEvent);
    type.Field("buttonBuy", &ButtonSkin::buttonBuy);
    type.Field("textPrice", &ButtonSkin::textPrice);
    type.Field("textLockInfo", &ButtonSkin::textLockInfo);
    type.Field("popupSkin", &ButtonSkin::popupSkin);
    type.Operation("OnClick", &ButtonSkin::OnClick);
    type.Operation("OnBuyTapped", &ButtonSkin::OnBuyTapped);
    type.Operation("OnAdTapped", &ButtonSkin::OnAdTapped);
}

namespace {

constexpr float kPunch = 0.1f;
constexpr float kPunchSeconds = 0.3f;
constexpr float kSelectedFadeSeconds = 0.5f;

// Decides the currency for the price icon, the affordability check and the payment alike. These
// have to agree, or a tile would show one currency and charge another.
bool IsPumpkinItem(const SkinItemData& item) {
    return item.unlockType == EnumSkinUnlockType::pumpkin;
}

}  // namespace

void ButtonSkin::OnCreate() {
    Handle<ButtonSkin> self(this);
    if (auto* own = object()->GetComponent<Button>()) {
        own->onTap.Add([self] {
            if (ButtonSkin* b = self.get()) b->OnClick();
        });
    }
    if (Button* buy = buttonBuy.get()) {
        buy->onTap.Add([self] {
            if (ButtonSkin* b = self.get()) b->OnBuyTapped();
        });
    }
}

void ButtonSkin::SetData(PopupSkin* _popupSkin, const SkinItemData& _itemData,
                         std::function<void()> actionSelected) {
    popupSkin = Handle<PopupSkin>(_popupSkin);
    skinItemData = _itemData;
    actionOnSelected = std::move(actionSelected);
}

void ButtonSkin::UpdateView(const AssetRef<Sprite>* icon) {
    // A null icon means this tile has no item to show, so the whole object is hidden; a later call
    // with an icon brings it back.
    if (!icon) {
        object()->SetActive(false);
        return;
    }
    object()->SetActive(true);
    if (Image* image = imageIcon.get()) image->SetSprite(icon->shared());
    UpdateLockState();
}

void ButtonSkin::ShowViews(bool buy, bool lock, bool ad) {
    SetActiveIfAlive(goBuyView, buy);
    SetActiveIfAlive(goLockView, lock);
    SetActiveIfAlive(goAdView, ad);
    // A button reused for another purchasable item offers its buy control again.
    if (buy) {
        if (Button* b = buttonBuy.get()) b->object()->SetActive(true);
    }
}

void ButtonSkin::ShowLock(const std::string& text) {
    ShowViews(false, true, false);
    if (TextLabel* label = textLockInfo.get()) label->SetText(text);
}

// Chooses one view by ownership first and unlock type second. Cases that return have set their
// view; shop items, and pumpkin items while the event runs, break out to the shared buy view
// below.
void ButtonSkin::UpdateLockState() {
    const SkinItemData& item = skinItemData;
    const std::string value = std::to_string(item.unlockConditionValue);
    if (item.IsUnlocked()) {
        ShowViews(false, false, false);
        return;
    }
    switch (item.unlockType) {
        case EnumSkinUnlockType::pumpkin:
            if (!HalloweenEvent::IsEnabled()) {
                ShowLock("Event");
                return;
            }
            break;
        case EnumSkinUnlockType::giftbox:
            // With a condition value of 10, home level 10 or above offers the ad, while level 9
            // shows the lock text.
            if (HomeUIManager::level >= item.unlockConditionValue) {
                ShowViews(false, false, true);
            } else {
                ShowLock("Gift box");
            }
            return;
        case EnumSkinUnlockType::level:
            ShowLock("Level " + value);
            return;
        case EnumSkinUnlockType::daily:
            ShowLock("Day " + value);
            return;
        case EnumSkinUnlockType::shop:
            break;
    }
    ShowViews(true, false, false);
    if (Image* currency = imagePriceCurrency.get()) {
        currency->SetSprite(IsPumpkinItem(item) ? spritePumpkin.shared() : spriteCoin.shared());
    }
    if (TextLabel* label = textPrice.get()) label->SetText(value);
}

// The passed coin amount is used only for coin items; pumpkin items read their own balance. A
// balance equal to the price is enough.
void ButtonSkin::UpdateButtonBuyState(int coin) {
    Button* buy = buttonBuy.get();
    if (!buy) return;
    const int balance = IsPumpkinItem(skinItemData) ? UserData::pumbkin() : coin;
    buy->SetInteractable(balance >= skinItemData.unlockConditionValue);
}

void ButtonSkin::SetSelected(int selectedIndex) {
    SceneObject* marker = goSelected.get();
    if (!marker) return;
    const bool selected = selectedIndex == skinItemData.itemId;
    // Read before SetActive changes it, so the fade plays only when the marker newly appears and
    // not each time the selection is refreshed.
    const bool wasActive = marker->activeSelf();
    marker->SetActive(selected);
    if (!selected || wasActive) return;
    if (auto* image = marker->GetComponent<Image>()) {
        // Stops a fade still running from an earlier selection, which would otherwise compete with
        // the new one over the alpha.
        Tweens::KillTweensOf(image);
        image->SetAlpha(0.0f);
        UiTweens::Fade(image, 1.0f, kSelectedFadeSeconds).WithEase(Ease::Linear).InUnscaledTime();
    }
}

void ButtonSkin::OnClick() {
    if (Image* icon = imageIcon.get()) {
        SceneObject* o = icon->object();
        // A quick second tap can interrupt a punch halfway; killing it and resetting the scale
        // keeps the icon from staying at the wrong size.
        Tweens::KillTweensOf(o);
        o->SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::PunchScale(o, {kPunch, kPunch, kPunch}, kPunchSeconds, 10, 1.0f)
            .WithEase(Ease::Linear)
            .InUnscaledTime();
    }
    // The icon reacts to a tap on a locked item too, but selection ends here. OnBuyTapped and
    // OnAdTapped therefore mark the item unlocked before they call OnClick.
    if (!skinItemData.IsUnlocked()) return;
    UserData::SetSelectedItem(skinItemData.characterSkinType,
                              static_cast<int>(skinItemData.itemType), skinItemData.itemId);
    if (actionOnSelected) actionOnSelected();
    AnalyticsEvents::LogEvent("popup_skin_item_tapped", "skin_item", skinItemData.IconName());
}

void ButtonSkin::OnBuyTapped() {
    const int price = skinItemData.unlockConditionValue;
    const bool pumpkin = IsPumpkinItem(skinItemData);
    // Checked again at purchase time, so a tile drawn while the event was running can't sell once
    // it is off.
    if (pumpkin && !HalloweenEvent::IsEnabled()) return;
    const int balance = pumpkin ? UserData::pumbkin() : UserData::coin();
    if (balance < price) return;
    skinItemData.SetIsUnlocked();
    // Hides the control directly, since this path doesn't run UpdateLockState. ShowViews turns it
    // back on when the tile next offers a purchase.
    if (Button* buy = buttonBuy.get()) buy->object()->SetActive(false);
    // Charges the same currency the balance was read from: 500 coins at a price of 300 leave 200,
    // and the pumpkins are untouched.
    if (pumpkin) {
        UserData::pumbkin(balance - price);
    } else {
        UserData::coin(balance - price);
    }
    OnClick();
    // Comes after the new balance is stored, so the popup refreshes from the reduced amount.
    if (PopupSkin* popup = popupSkin.get()) popup->RefreshCoin();
    AnalyticsEvents::LogEvent(
        "skin_buy", "skin_item",
        pumpkin ? "halloween" + skinItemData.IconName() : skinItemData.IconName());
}

void ButtonSkin::OnAdTapped() {
    VelmoBridge* bridge = VelmoBridge::instance();
    if (!bridge) return;
    Handle<ButtonSkin> self(this);
    // The unlock happens inside the callback, not when the ad is requested. The tile is held by
    // handle because it may be gone by the time the bridge calls back.
    bridge->ShowRewarded("button_skin_ad_unlock", [self] {
        ButtonSkin* button = self.get();
        if (!button) return;
        button->skinItemData.SetIsUnlocked();
        button->OnClick();
    });
}

}  // namespace ph
