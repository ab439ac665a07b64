#include "home/daily/DailyButton.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/utilities/Utilities.h"
#include "home/daily/PopupDaily.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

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
}

namespace {
constexpr int kDaysPerWeek = 7;
}  // namespace

void DailyButton::OnCreate() {
    day = AbsoluteDay();
    dayResolved_ = true;
    if (PopupDaily* popup = popupDaily.get()) skinItemReward = popup->GetSkinRewardConfig(day + 1);
    if (TextLabel* label = textDay.get()) label->SetText("Day " + std::to_string(day + 1));
}

int DailyButton::AbsoluteDay() const {
    return dayResolved_ ? day : day + kDaysPerWeek * UserData::userActiveWeek();
}

bool DailyButton::IsClaimed() const {
    const std::string key = keynameDataDayClaimed + std::to_string(AbsoluteDay());
    return PreferenceStore::Current().GetInt(key.c_str(), 0) == 1;
}

void DailyButton::SetClaimed() const {
    const std::string key = keynameDataDayClaimed + std::to_string(AbsoluteDay());
    PreferenceStore::Current().SetInt(key.c_str(), 1);
}

bool DailyButton::IsAvailableToClaim() const {
    if (UserData::dateActive() == Utilities::GetTodayString()) return false;
    return !IsClaimed();
}

}  // namespace ph
