/*
 * Runs one day tile: it works out which day the tile stands for, shows its state and carries out
 * its claim. The claim state lives in the preference store and UserData, while the popup pays the
 * coins and redraws the tiles. UpdateView must have highlighted the tile before OnReward accepts a
 * claim, since CanClaimNow reads that highlight.
 */
#include "home/daily/DailyButton.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/utilities/Utilities.h"
#include "home/daily/PopupDaily.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(DailyButton) {
    type.Field("day", &DailyButton::day);
    type.Field("popupDaily", &DailyButton::popupDaily);
    type.Field("coinReward", &DailyButton::coinReward);
    type.Field("textCoin", &DailyButton::textCoin);
    type.Field("textDay", &DailyButton::textDay);
    type.Field("goToDay", &DailyButton::goToDay);
    type.Field("goCollected", &DailyButton::goCollected);
    type.Field("goCoinReward", &DailyButton::goCoinReward);
    type.Field("goSkinReward", &DailyButton::goSkinReward);
    type.Field("imageSkinReward", &DailyButton::imageSkinReward);
    type.Operation("OnReward", &DailyButton::OnReward);
}

namespace {
constexpr int kDaysPerWeek = 7;
}  // namespace

void DailyButton::OnCreate() {
    // The week is added before the flag is set; afterwards AbsoluteDay returns `day` as it is.
    // Slot 2 in week 1 becomes 2 + 7 x 1 = 9 and is labelled "Day 10". Setting the flag first
    // would leave it at 2.
    day = AbsoluteDay();
    dayResolved_ = true;
    if (PopupDaily* popup = popupDaily.get()) {
        // The skin catalogue is asked with the 1-based day and the coin table with the 0-based
        // one. Day 9 asks for skin day 10 and, in a table of seven entries, for coin entry 2.
        skinItemReward = popup->GetSkinRewardConfig(day + 1);
        // The authored amount is passed as the fallback, so it stays when the table has no
        // positive amount for the day.
        if (popup->rewardTable) coinReward = popup->rewardTable->CoinsOfDay(day, coinReward);
    }
    if (TextLabel* label = textDay.get()) label->SetText("Day " + std::to_string(day + 1));
    Handle<DailyButton> self(this);
    if (auto* button = object()->GetComponent<Button>()) {
        button->onTap.Add([self] {
            if (DailyButton* tile = self.get()) tile->OnReward();
        });
    }
}

int DailyButton::AbsoluteDay() const {
    return dayResolved_ ? day : day + kDaysPerWeek * UserData::userActiveWeek();
}

bool DailyButton::IsClaimed() const {
    const std::string key = keynameDataDayClaimed + std::to_string(AbsoluteDay());
    return PreferenceStore::Current().GetInt(key.c_str(), 0) == 1;
}

void DailyButton::SetClaimed() const {
    // The key must be built exactly as in IsClaimed, or a stored claim would not be found.
    const std::string key = keynameDataDayClaimed + std::to_string(AbsoluteDay());
    PreferenceStore::Current().SetInt(key.c_str(), 1);
}

bool DailyButton::IsAvailableToClaim() const {
    if (UserData::dateActive() == Utilities::GetTodayString()) return false;
    return !IsClaimed();
}

}  // namespace ph

namespace ph {

bool DailyButton::CanClaimNow() const {
    const SceneObject* today = goToDay.get();
    // The highlight object's own active flag serves as the "is today" state, so changing it
    // elsewhere would change what can be claimed.
    return today && today->activeSelf() && IsAvailableToClaim();
}

void DailyButton::UpdateView(int activeDay) {
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(coinReward));
    if (SceneObject* today = goToDay.get()) today->SetActive(activeDay == AbsoluteDay());
    if (SceneObject* done = goCollected.get()) done->SetActive(IsClaimed());
    const bool skin = HasSkinReward();
    if (SceneObject* coinLook = goCoinReward.get()) coinLook->SetActive(!skin);
    if (SceneObject* skinLook = goSkinReward.get()) skinLook->SetActive(skin);
    // The skin look is filled in only here, where the optional is known to hold a value.
    if (skin) {
        if (Image* icon = imageSkinReward.get()) icon->SetSprite(skinItemReward->icon.shared());
    }
}

void DailyButton::OnReward() {
    // This guard stops a second tap from paying twice: the first claim stores today's date, which
    // makes the tile unavailable.
    if (!CanClaimNow()) return;
    PopupDaily* popup = popupDaily.get();
    // Coins are paid here; for a skin day the popup returns without paying, and the skin is
    // unlocked further down.
    if (popup) popup->OnDayReward(this);
    SetClaimed();
    UserData::userActiveDay(UserData::userActiveDay() + 1);
    // Storing today's date blocks the other tiles as well, until the day string changes.
    UserData::dateActive(Utilities::GetTodayString());
    if (skinItemReward) {
        skinItemReward->SetIsUnlocked();
        if (popup) popup->ShowPopupReward(skinItemReward->icon);
        AnalyticsEvents::LogEvent("skin_daily_unlock", "skin_item", skinItemReward->IconName());
    }
    // The redraw follows the writes above, so the tiles show the new claim and the next active
    // day.
    if (popup) popup->UpdateView();
    // The last tile of a page moves the week on: day 6 gives 7 % 7 = 0, day 5 gives 6. Tiles
    // already created keep their resolved day, so the new week applies to tiles created later.
    if ((AbsoluteDay() + 1) % kDaysPerWeek == 0) {
        UserData::userActiveWeek(UserData::userActiveWeek() + 1);
    }
    if (popup) {
        if (SceneObject* badge = popup->goNotiDaily.get()) badge->SetActive(false);
    }
}

}  // namespace ph
