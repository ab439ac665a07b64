/*
 * Offers a gift and carries out the player's choice. SetData has to run first: it stores the skin,
 * or nothing for coins, and turns on one of the free, ad and coin views. Equip taps and earned ad
 * rewards both end in EquipItem and Hide, while declining hides the popup without granting the
 * skin. A coin claim also moves the player on, to the finish scene or a reloaded level, once the
 * coins have landed.
 */
#include "level_ui/popups/PopupGiftReward.h"

#include <string>

#include "foundation/currency/FlyCurrency.h"
#include "foundation/progress/UserData.h"
#include "level/characters/CharacterSkinApply.h"
#include "level_ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupGiftReward) {
    type.Field("goAdView", &PopupGiftReward::goAdView);
    type.Field("goFreeView", &PopupGiftReward::goFreeView);
    type.Field("goCoinView", &PopupGiftReward::goCoinView);
    type.Field("imageItem", &PopupGiftReward::imageItem);
    type.Field("textCoin", &PopupGiftReward::textCoin);
    type.Field("flyCurrency", &PopupGiftReward::flyCurrency);
    type.Field("isClaimed", &PopupGiftReward::isClaimed);
    type.Operation("OnEquipTapped", &PopupGiftReward::OnEquipTapped);
    type.Operation("OnAdTapped", &PopupGiftReward::OnAdTapped);
    type.Operation("OnNoTapped", &PopupGiftReward::OnNoTapped);
    type.Operation("OnClaimCoinTapped", &PopupGiftReward::OnClaimCoinTapped);
}

namespace {}  // namespace

void PopupGiftReward::SetData(std::optional<SkinItemData> skinItemData) {
    skinItemReward = std::move(skinItemData);
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
    if (skinItemReward) {
        if (Image* image = imageItem.get()) {
            image->object()->SetActive(true);
            image->SetSprite(skinItemReward->icon.shared());
        }
        // The flag is used up when the free offer is shown, not when it is accepted, so a player
        // who declines it gets the ad view next time.
        if (UserData::isFirstGiftBoxReward()) {
            SetActiveIfAlive(goFreeView, true);
            SetActiveIfAlive(goAdView, false);
            UserData::isFirstGiftBoxReward(false);
        } else {
            SetActiveIfAlive(goAdView, true);
            SetActiveIfAlive(goFreeView, false);
        }
        SetActiveIfAlive(goCoinView, false);
        // The red dot on the skins is set even if the skin is then declined.
        UserData::isShowNotiSkin(true);
    } else {
        SetActiveIfAlive(goAdView, false);
        SetActiveIfAlive(goFreeView, false);
        if (Image* image = imageItem.get()) image->object()->SetActive(false);
        SetActiveIfAlive(goCoinView, true);
    }
}

void PopupGiftReward::Hide() {
    if (AnimationPopup* popup = object()->GetComponent<AnimationPopup>()) {
        popup->OnHide();
    } else {
        object()->SetActive(false);
    }
}

void PopupGiftReward::EquipItem() {
    if (!skinItemReward) return;
    const SkinItemData& item = *skinItemReward;
    item.SetIsUnlocked();
    UserData::SetSelectedItem(item.characterSkinType, static_cast<int>(item.itemType), item.itemId);
    // A pin needs no character refresh. The saved choice is read by UIManager::SetPinSkin when a
    // play scene is next created.
    if (item.itemType == EnumSkinItemType::pin) return;
    for (CharacterSkinApply* apply :
         SceneManager::Get().active().FindComponents<CharacterSkinApply>(true)) {
        if (apply->characterSkinType == item.characterSkinType) apply->UpdateSkin();
    }
}

void PopupGiftReward::OnEquipTapped() {
    EquipItem();
    Hide();
    AnalyticsEvents::LogEvent("unlock_gift_box_equip_btn_interact");
}

void PopupGiftReward::OnAdTapped() {
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        Handle<PopupGiftReward> self = this;
        // The popup can be gone by the time the reward arrives, hence the handle. Without a reward
        // it stays open, with the skin still on offer. The event logged below counts taps, not
        // rewards.
        bridge->ShowRewarded("popup_gift_reward", [self] {
            if (PopupGiftReward* popup = self.get()) {
                popup->EquipItem();
                popup->Hide();
            }
        });
    } else {
        Log::Warning("PopupGiftReward: no ad service; the skin stays offered");
    }
    AnalyticsEvents::LogEvent("unlock_gift_box_equip_btn_ad_interact");
}

void PopupGiftReward::OnNoTapped() {
    Hide();
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowInterstitial("popup_gift", std::function<void()>{}, true);
    }
    AnalyticsEvents::LogEvent("unlock_gift_box_lose_it_btn_interact");
}

void PopupGiftReward::OnClaimCoinTapped() {
    if (isClaimed) return;
    // Set before the coins are added so that repeated taps during the flight pay once; SetData
    // does not clear it.
    isClaimed = true;
    // The new balance is stored before the animation starts, so 250 becomes 350 without waiting
    // for the coins to land.
    const int before = UserData::coin();
    UserData::coin(before + giftCoinReward);
    if (FlyCurrency* fly = flyCurrency.get())
        fly->CountUp(textCoin.get(), before, UserData::coin());
    Handle<TextLabel> coinLabel = textCoin;
    // Captures the label's handle and not the popup, which is told to hide while the coins fly.
    // HasFinishScene starts its own load when it returns true, so ReloadLevel must run only on
    // false.
    auto landed = [coinLabel] {
        if (TextLabel* label = coinLabel.get()) label->SetText(std::to_string(UserData::coin()));
        UIManager* ui = UIManager::instance.get();
        if (ui && !ui->HasFinishScene()) ui->ReloadLevel();
    };
    if (FlyCurrency* fly = flyCurrency.get()) {
        fly->Show(landed);
    } else {
        landed();
    }
    Hide();
}

}  // namespace ph
