/*
 * Runs the daily check-in popup: it finds the claimable tile, offers a plain or x5 claim, pays the
 * coins and closes itself after a coin claim. Both claim paths end in DailyButton::OnReward, which
 * calls back into OnDayReward for the coins and UpdateView for the redraw. Progress and balance
 * live in UserData, so the popup can rebuild its view from there at each opening.
 */
#include "home/daily/PopupDaily.h"

#include <string>

#include "foundation/currency/FlyCurrency.h"
#include "foundation/progress/UserData.h"
#include "home/daily/DailyButton.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupDaily) {
    type.Field("textCoin", &PopupDaily::textCoin);
    type.Field("flyCurrency", &PopupDaily::flyCurrency);
    type.Field("goNotiDaily", &PopupDaily::goNotiDaily);
    type.Field("goPopupNewSkin", &PopupDaily::goPopupNewSkin);
    type.Field("imageSkinReward", &PopupDaily::imageSkinReward);
    type.Field("buttonClaim", &PopupDaily::buttonClaim);
    type.Field("buttonClaimX5", &PopupDaily::buttonClaimX5);
    type.Field("textButtonClose", &PopupDaily::textButtonClose);
    type.Field("dailyButtons", &PopupDaily::dailyButtons);
    type.Field("skinConfigDatas", &PopupDaily::skinConfigDatas);
    type.Field("rewardTable", &PopupDaily::rewardTable);
    type.Operation("UpdateView", &PopupDaily::UpdateView);
    type.Operation("ClaimToDay", &PopupDaily::ClaimToDay);
    type.Operation("ClaimX5", &PopupDaily::ClaimX5);
    type.Operation("ShowInterOnHide", &PopupDaily::ShowInterOnHide);
    type.Operation("OnHide", &PopupDaily::OnHide);
}

namespace {

constexpr float kButtonSeconds = 0.3f;
constexpr float kCloseFadeSeconds = 0.5f;
constexpr float kHideAfterClaimSeconds = 2.0f;
// The x5 claim adds four shares here; the tile's own claim adds the fifth.
constexpr int kExtraShares = 4;

void ScaleButton(Button* button, float scale) {
    if (!button) return;
    // Unscaled time lets the buttons grow and shrink even while game time is stopped.
    Tweens::Scale(button->object(), scale, kButtonSeconds).WithEase(Ease::Linear).InUnscaledTime();
}

}  // namespace

void PopupDaily::OnCreate() {
    // The tap handlers carry a handle, so a tap that comes after the popup is gone is ignored.
    Handle<PopupDaily> self(this);
    if (Button* claim = buttonClaim.get()) {
        claim->onTap.Add([self] {
            if (PopupDaily* p = self.get()) p->ClaimToDay();
        });
    }
    if (Button* x5 = buttonClaimX5.get()) {
        x5->onTap.Add([self] {
            if (PopupDaily* p = self.get()) p->ClaimX5();
        });
    }
}

// The state is shown afresh at each opening, so a popup opened again on a
// new calendar day offers that day's claim.
void PopupDaily::OnEnable() {
    UpdateView();
    // UpdateView does not touch the balance label, so it is set separately at each opening.
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
}

// Returns the first tile in list order that can be claimed. With tiles 0 to 2 claimed on earlier
// dates it is tile 3; after a claim today it is null, because the stored date rules out every
// tile. The highlight is not checked here.
DailyButton* PopupDaily::GetToDayButton() const {
    for (const Handle<DailyButton>& tile : dailyButtons) {
        DailyButton* button = tile.get();
        if (button && button->IsAvailableToClaim()) return button;
    }
    return nullptr;
}

// `day` is 1-based, as DailyButton passes it; the result is empty when no daily skin matches.
std::optional<SkinItemData> PopupDaily::GetSkinRewardConfig(int day) const {
    return SkinConfigData::FindFirst(skinConfigDatas, EnumSkinUnlockType::daily, day);
}

void PopupDaily::UpdateView() {
    const int activeDay = UserData::userActiveDay();
    for (const Handle<DailyButton>& tile : dailyButtons) {
        if (DailyButton* button = tile.get()) button->UpdateView(activeDay);
    }
    Button* claim = buttonClaim.get();
    Button* x5 = buttonClaimX5.get();
    // Scale tweens from an earlier update are ended first, or they would compete with the ones
    // ShowClaimButtons starts on the same buttons.
    if (claim) Tweens::KillTweensOf(claim->object());
    if (x5) Tweens::KillTweensOf(x5->object());
    const DailyButton* today = GetToDayButton();
    // A skin day offers the plain claim without x5, since there are no coins to multiply. With no
    // claimable tile both arguments are false.
    ShowClaimButtons(today != nullptr, today && !today->HasSkinReward());
}

void PopupDaily::ShowClaimButtons(bool claimable, bool x5) {
    Button* claim = buttonClaim.get();
    Button* claimX5 = buttonClaimX5.get();
    TextLabel* closeLabel = textButtonClose.get();
    // The label's parent is what gets shown or hidden, so the whole close control goes with its
    // text.
    SceneObject* close = closeLabel ? closeLabel->object()->parent() : nullptr;
    if (claimable) {
        if (claim) claim->object()->SetActive(true);
        // The x5 button is scaled to 1 below even when hidden here, so it has its full size when a
        // later update shows it.
        if (claimX5) claimX5->object()->SetActive(x5);
        ScaleButton(claim, 1.0f);
        ScaleButton(claimX5, 1.0f);
        if (close) close->SetActive(false);
        return;
    }
    // The buttons shrink to nothing but stay active, which lets the shrinking be seen; the next
    // claimable update scales them back to 1.
    ScaleButton(claim, 0.0f);
    ScaleButton(claimX5, 0.0f);
    if (close) close->SetActive(true);
    if (closeLabel) {
        UiTweens::Fade(closeLabel, 1.0f, kCloseFadeSeconds).WithEase(Ease::Linear).InUnscaledTime();
    }
}

void PopupDaily::OnDayReward(DailyButton* dailyButton) {
    // Skin days pay no coins; DailyButton::OnReward unlocks their skin itself.
    if (!dailyButton || dailyButton->HasSkinReward()) return;
    // The balance is stored before the coin animation starts, so the payment does not depend on
    // the animation finishing.
    UserData::coin(UserData::coin() + dailyButton->coinReward);
    Handle<PopupDaily> self(this);
    auto showBalance = [self] {
        PopupDaily* popup = self.get();
        if (!popup) return;
        if (TextLabel* label = popup->textCoin.get()) {
            // The balance is read again when the callback runs, so the label includes coins added
            // in the meantime.
            label->SetText(std::to_string(UserData::coin()));
        }
    };
    if (FlyCurrency* fly = flyCurrency.get()) {
        fly->Show(showBalance, dailyButton->object());
    } else {
        showBalance();
    }
}

// The icon is set before the panel is activated, so the panel does not appear with an earlier
// picture.
void PopupDaily::ShowPopupReward(const AssetRef<Sprite>& rewardIcon) {
    if (Image* icon = imageSkinReward.get()) icon->SetSprite(rewardIcon.shared());
    if (SceneObject* popup = goPopupNewSkin.get()) popup->SetActive(true);
}

void PopupDaily::HideAfterCoinClaim(const DailyButton* tile) {
    // After a skin claim the popup stays open, because the new-skin panel has just been shown.
    if (!tile || tile->HasSkinReward()) return;
    Handle<PopupDaily> self(this);
    Tweens::DelayedCall(this, kHideAfterClaimSeconds, [self] {
        if (PopupDaily* p = self.get()) p->OnHide();
    });
}

void PopupDaily::ClaimToDay() {
    // The tile is kept in a variable because after OnReward GetToDayButton would find nothing to
    // claim.
    if (DailyButton* today = GetToDayButton()) {
        today->OnReward();
        HideAfterCoinClaim(today);
    }
    // The interstitial is requested even when no tile was claimable.
    ShowInterOnHide();
    AnalyticsEvents::LogEvent("daily_checkin_claim_btn_interact");
    // A successful claim has already raised the active day: claiming at 3 logs
    // "daily_checkin_claim_4".
    AnalyticsEvents::LogEvent("daily_checkin_claim_" + std::to_string(UserData::userActiveDay()));
}

void PopupDaily::ClaimX5() {
    Handle<PopupDaily> self(this);
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        // Coins are paid inside the callback, so tapping the button alone pays nothing; without a
        // bridge the tap is only logged.
        bridge->ShowRewarded("popup_daily_x5", [self] {
            PopupDaily* popup = self.get();
            if (!popup) return;
            // The tile is looked up when the callback runs, not at the tap, because the day may
            // have been claimed or the date changed in between.
            DailyButton* today = popup->GetToDayButton();
            // Four shares only with the claim that pays the fifth.
            if (!today || !today->CanClaimNow() || today->HasSkinReward()) return;
            // For a reward of 100 this adds 400, and OnReward adds the last 100 through
            // OnDayReward, 500 in total. CanClaimNow is checked first because OnReward returns
            // silently when it fails, which would leave the four shares paid without a claim.
            UserData::coin(UserData::coin() + kExtraShares * today->coinReward);
            today->OnReward();
            popup->HideAfterCoinClaim(today);
        });
    }
    // These events record the tap, whether or not the reward is given later.
    AnalyticsEvents::LogEvent("daily_checkin_bonus_btn_interact");
    AnalyticsEvents::LogEvent("daily_checkin_bonus_claim_" +
                              std::to_string(UserData::userActiveDay()));
}

void PopupDaily::ShowInterOnHide() {
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowInterstitial("popup_daily", std::function<void()>{}, true);
    }
}

void PopupDaily::OnHide() {
    // The delayed hide after a claim may arrive when the popup has already been closed; then
    // nothing is left to do.
    if (!object()->activeInHierarchy()) return;
    if (auto* animation = object()->GetComponent<AnimationPopup>()) {
        // With an AnimationPopup the closing is left to it; switching the object off here would
        // cut its animation short.
        animation->OnHide();
    } else {
        object()->SetActive(false);
    }
}

}  // namespace ph
