/*
 * Registers the fields of one skin item under their names: its identity, pictures, unlock
 * condition and the skeleton skin it applies. A field left out here would not be available through
 * this registration.
 */
#include "home/skins/SkinItemData.h"

#include "platform/reflection/TypeBuilder.h"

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

}  // namespace ph
