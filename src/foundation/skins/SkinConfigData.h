#pragma once

#include <optional>
#include <vector>

#include "foundation/skins/SkinItemData.h"
#include "platform/assets/AssetRef.h"
#include "platform/assets/ConfigAsset.h"

namespace ph {

// One list of the skin catalogue ("skinconfig/PinSkinConfigData",
// "skinconfig/mother/HatSkinConfigData", ...), in the order the skin popup
// shows it.
class SkinConfigData : public ConfigAsset {
  public:
    std::vector<SkinItemData> skinItemDatas;

    // Authoring tool: regroups the list as shop, level, daily, giftbox,
    // pumpkin, each group by unlockConditionValue ascending (stable).
    void SortOrder();

    // The first item, searching the lists in order and each list in order,
    // obtained by `unlockType` at `unlockConditionValue` (the level of a level
    // item, the day of a daily one). None when no list has one.
    static std::optional<SkinItemData> FindFirst(const std::vector<AssetRef<SkinConfigData>>& lists,
                                                 EnumSkinUnlockType unlockType,
                                                 int unlockConditionValue);
};

}  // namespace ph
