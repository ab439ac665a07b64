/*
 * Registers the fields of a skin item and keeps its ownership as a flag in the preference store.
 * Reading and writing both take their key from GetUnlockedKeyName, so they cannot drift apart.
 */
#include "foundation/skins/SkinItemData.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/store/PreferenceStore.h"

namespace ph {

PH_REGISTER_RECORD(SkinItemData) {
    type.Field("characterSkinType", &SkinItemData::characterSkinType);
    type.Field("itemId", &SkinItemData::itemId);
    type.Field("icon", &SkinItemData::icon);
    type.Field("sprite", &SkinItemData::sprite);
    type.Field("itemType", &SkinItemData::itemType);
    type.Field("unlockType", &SkinItemData::unlockType);
    type.Field("unlockConditionValue", &SkinItemData::unlockConditionValue);
    type.Field("skinName", &SkinItemData::skinName);
}

std::string SkinItemData::GetUnlockedKeyName() const {
    // This text is the stored form: changing it, or what EnumName returns, would make items
    // already owned read as locked.
    return EnumName(characterSkinType) + "_" + EnumName(itemType) + "keynameDataIsItemUnlocked" +
           std::to_string(itemId);
}

std::string SkinItemData::IconName() const {
    return icon ? icon->name() : std::string();
}

bool SkinItemData::IsUnlocked() const {
    if (itemId == 0) return true;
    // A missing key falls back to 0, so an item is locked until SetIsUnlocked has written 1.
    return PreferenceStore::Current().GetInt(GetUnlockedKeyName().c_str(), 0) == 1;
}

void SkinItemData::SetIsUnlocked() const {
    PreferenceStore::Current().SetInt(GetUnlockedKeyName().c_str(), 1);
}

}  // namespace ph
