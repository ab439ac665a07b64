/*
 * Checks skin ownership keys, the display order of a skin list and the content of the shipped
 * lists. Ownership is kept in the preference store under a key built from the item's fields, so an
 * item only describes itself. The order test builds its list in memory, while the last test loads
 * the real assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/skins/SkinConfigData.h"
#include "foundation/skins/SkinItemData.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

// Sets just the three fields that make up the ownership key; the rest keep their defaults.
SkinItemData Item(EnumCharacterSkinType who, EnumSkinItemType type, int id) {
    SkinItemData item;
    item.characterSkinType = who;
    item.itemType = type;
    item.itemId = id;
    return item;
}

TEST(SkinOwnership, KeysAndTheAlwaysOwnedDefaultItem) {
    HeadlessHarness harness;
    const SkinItemData hat2 = Item(EnumCharacterSkinType::daugther, EnumSkinItemType::hat, 2);
    // The key joins the character name, an underscore, the item type name, a fixed middle part and
    // the id, so the daugther's hat 2 ends in 2. Unlike the selected-item key, it spells the type
    // as a name and not as a number.
    EXPECT_EQ(hat2.GetUnlockedKeyName(), "daugther_hatkeynameDataIsItemUnlocked2");
    EXPECT_EQ(Item(EnumCharacterSkinType::none, EnumSkinItemType::pin, 3).GetUnlockedKeyName(),
              "none_pinkeynameDataIsItemUnlocked3");

    const SkinItemData shirt0 = Item(EnumCharacterSkinType::mother, EnumSkinItemType::shirt, 0);
    // Stores an explicit 0, so the item is owned because of its id and not because the key is
    // missing.
    PreferenceStore::Current().SetInt(shirt0.GetUnlockedKeyName(), 0);
    EXPECT_TRUE(shirt0.IsUnlocked()) << "item 0 is owned whatever its key holds";

    const SkinItemData shirt5 = Item(EnumCharacterSkinType::mother, EnumSkinItemType::shirt, 5);
    EXPECT_FALSE(shirt5.IsUnlocked());
    // The item is const: unlocking writes to the store and leaves the item unchanged.
    shirt5.SetIsUnlocked();
    EXPECT_EQ(PreferenceStore::Current().GetInt("mother_shirtkeynameDataIsItemUnlocked5"), 1);
    EXPECT_TRUE(shirt5.IsUnlocked());
}

TEST(SkinCatalogue, SortOrderGroupsByUnlockTypeThenValueStably) {
    SkinConfigData list;
    auto add = [&](int id, EnumSkinUnlockType type, int value) {
        SkinItemData item;
        item.itemId = id;
        item.unlockType = type;
        item.unlockConditionValue = value;
        list.skinItemDatas.push_back(item);
    };
    // Ids follow the order of insertion, so the result shows how far each item moved. Items 4 and
    // 5 are equal in type and value and must keep their order.
    add(1, EnumSkinUnlockType::giftbox, 10);
    add(2, EnumSkinUnlockType::shop, 500);
    add(3, EnumSkinUnlockType::daily, 3);
    add(4, EnumSkinUnlockType::shop, 300);
    add(5, EnumSkinUnlockType::shop, 300);
    add(6, EnumSkinUnlockType::pumpkin, 20);
    add(7, EnumSkinUnlockType::level, 7);
    list.SortOrder();
    std::string order;
    for (const SkinItemData& item : list.skinItemDatas) order += std::to_string(item.itemId);
    // Shop comes first with 300, 300 and 500 (4, 5, 2), then level (7), daily (3), giftbox (1) and
    // pumpkin (6). The type outranks the value: daily 3 stands behind shop 500.
    EXPECT_EQ(order, "4527316");
}

// Every shipped list: item 0 is the owned default, the ids are distinct,
// every unlock type is used, and the gift items sit at levels 10 and 20.
TEST(SkinCatalogue, TheShippedListsAreCompleteAndUseEveryUnlockType) {
    HeadlessHarness harness;
    const char* paths[] = {"skinconfig/mother/HatSkinConfigData",
                           "skinconfig/mother/ShirtSkinConfigData",
                           "skinconfig/mother/ShoeSkinConfigData",
                           "skinconfig/daugther/HatSkinConfigData",
                           "skinconfig/daugther/ShirtSkinConfigData",
                           "skinconfig/daugther/ShoeSkinConfigData",
                           "skinconfig/PinSkinConfigData"};
    // One flag per unlock type, indexed by its enum value. The flags are gathered over all seven
    // lists, so a single list need not use every type. A sixth type would need a larger array.
    bool used[5] = {};
    std::string gifts;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        auto list = AssetDatabase::Get().Load<SkinConfigData>(path, &error);
        ASSERT_TRUE(list) << error;
        ASSERT_GE(list->skinItemDatas.size(), 6u);
        bool hasDefault = false;
        for (size_t i = 0; i < list->skinItemDatas.size(); ++i) {
            const SkinItemData& item = list->skinItemDatas[i];
            EXPECT_TRUE(item.icon) << "item " << item.itemId << " has an icon";
            if (item.itemId == 0) hasDefault = true;
            used[static_cast<int>(item.unlockType)] = true;
            // Values are appended in the order of the paths and of the items within each list, so
            // the final text also fixes which gift comes first.
            if (item.unlockType == EnumSkinUnlockType::giftbox)
                gifts += std::to_string(item.unlockConditionValue) + " ";
            for (size_t j = i + 1; j < list->skinItemDatas.size(); ++j)
                EXPECT_NE(item.itemId, list->skinItemDatas[j].itemId);
        }
        EXPECT_TRUE(hasDefault);
    }
    for (bool u : used) EXPECT_TRUE(u);
    EXPECT_EQ(gifts, "10 20 ");
}

}  // namespace
}  // namespace ph
