#include "home/daily/PopupDaily.h"

#include "foundation/currency/FlyCurrency.h"
#include "home/daily/DailyButton.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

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
}

DailyButton* PopupDaily::GetToDayButton() const {
    for (const Handle<DailyButton>& tile : dailyButtons) {
        DailyButton* button = tile.get();
        if (button && button->IsAvailableToClaim()) return button;
    }
    return nullptr;
}

std::optional<SkinItemData> PopupDaily::GetSkinRewardConfig(int day) const {
    for (const AssetRef<SkinConfigData>& list : skinConfigDatas) {
        if (!list) continue;
        for (const SkinItemData& item : list->skinItemDatas) {
            if (item.unlockType == EnumSkinUnlockType::daily && item.unlockConditionValue == day) {
                return item;
            }
        }
    }
    return std::nullopt;
}

}  // namespace ph
