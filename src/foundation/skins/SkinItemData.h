#pragma once

#include <string>

#include "foundation/progress/EnumCharacterSkinType.h"
#include "foundation/progress/EnumSkinItemType.h"
#include "foundation/skins/EnumSkinUnlockType.h"
#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"

namespace ph {

// One item of a skin catalogue: a hat, shirt or pair of shoes of a character,
// or a pin style. Item 0 of each list is the default item.
struct SkinItemData {
    EnumCharacterSkinType characterSkinType = EnumCharacterSkinType::none;
    int itemId = 0;
    AssetRef<Sprite> icon;    // on buttons and popups (and a pin style's pin)
    AssetRef<Sprite> sprite;  // worn by the character (hats)
    EnumSkinItemType itemType = EnumSkinItemType::hat;
    EnumSkinUnlockType unlockType = EnumSkinUnlockType::shop;
    int unlockConditionValue = 3000;
    std::string skinName;  // the characters' skeleton skin a shirt or shoe selects

    // Item 0 of a list is always owned; any other item when its key holds 1.
    bool IsUnlocked() const;
    // Ownership is never revoked.
    void SetIsUnlocked() const;
    // "<character>_<itemType>keynameDataIsItemUnlocked<itemId>", e.g.
    // "mother_shirtkeynameDataIsItemUnlocked5".
    std::string GetUnlockedKeyName() const;
    // The icon's asset name ("hat_2"): the value analytics events carry for
    // the item. Empty without an icon.
    std::string IconName() const;
};

}  // namespace ph
