/*
 * Orders a skin list for display and finds items by how they are obtained. SortOrder compares
 * group rank first and unlock value second, while FindFirst depends on the order of the lists and
 * of their items.
 */
#include "foundation/skins/SkinConfigData.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(SkinConfigData) {
    type.Field("skinItemDatas", &SkinConfigData::skinItemDatas);
}

namespace {

// Daily items come before gift-box items in the popup, unlike the enumeration.
int GroupRank(EnumSkinUnlockType type) {
    switch (type) {
        case EnumSkinUnlockType::shop:
            return 0;
        case EnumSkinUnlockType::level:
            return 1;
        case EnumSkinUnlockType::daily:
            return 2;
        case EnumSkinUnlockType::giftbox:
            return 3;
        case EnumSkinUnlockType::pumpkin:
            return 4;
    }
    // Reached only by a value outside the enumeration, which sorts after the known groups.
    return 5;
}

}  // namespace

void SkinConfigData::SortOrder() {
    // Level 10, shop 500, level 5 becomes shop 500, level 5, level 10. Items equal in both group
    // and value keep their order, so sorting does not change which of them FindFirst returns.
    std::stable_sort(skinItemDatas.begin(), skinItemDatas.end(),
                     [](const SkinItemData& a, const SkinItemData& b) {
                         const int ga = GroupRank(a.unlockType);
                         const int gb = GroupRank(b.unlockType);
                         if (ga != gb) return ga < gb;
                         return a.unlockConditionValue < b.unlockConditionValue;
                     });
}

}  // namespace ph

namespace ph {

std::optional<SkinItemData> SkinConfigData::FindFirst(
    const std::vector<AssetRef<SkinConfigData>>& lists, EnumSkinUnlockType unlockType,
    int unlockConditionValue) {
    for (const AssetRef<SkinConfigData>& list : lists) {
        // An unset reference is skipped, so the lists after it are still searched.
        if (!list) continue;
        for (const SkinItemData& item : list->skinItemDatas) {
            if (item.unlockType == unlockType &&
                item.unlockConditionValue == unlockConditionValue) {
                // Returns a copy, which stays valid if the list is later changed or released.
                return item;
            }
        }
    }
    return std::nullopt;
}

}  // namespace ph
