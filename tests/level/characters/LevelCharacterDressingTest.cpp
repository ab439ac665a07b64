#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/catalogue/LevelManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

SkeletonPlayer* SkeletonOf(SceneObject* character, int child) {
    return character->GetChild(child)->GetComponent<SkeletonPlayer>();
}

// What the player equipped is what the characters wear in the level, with no
// step of the player's in between (a gift-box skin is worn at once).
TEST(LevelCharacterDressing, TheLevelsCharactersWearTheEquippedItems) {
    HeadlessHarness harness;
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 0, 1);  // hat
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 1, 1);  // shirt
    ASSERT_TRUE(harness.LoadScene(SceneType::play));
    harness.Step(2);

    SceneObject* mother = harness.Find("Mother(Clone)");
    if (!mother) mother = harness.Find("Mother");
    ASSERT_NE(mother, nullptr) << harness.log().Text();
    EXPECT_EQ(SkeletonOf(mother, 1)->skeleton()->skinName(), "shirt_1");
    SceneObject* hatSlot = mother->GetChild(1)->FindChild("HatSlot");
    ASSERT_NE(hatSlot, nullptr);
    EXPECT_TRUE(hatSlot->activeSelf());
    auto* hat = hatSlot->GetChild(0)->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(hat && hat->sprite);
    EXPECT_EQ(hat->sprite->path(), "sprites/characters/mother/hat_1");

    SceneObject* daughter = harness.Find("Daughter(Clone)");
    if (!daughter) daughter = harness.Find("Daughter");
    ASSERT_NE(daughter, nullptr);
    EXPECT_FALSE(daughter->GetChild(1)->FindChild("HatSlot")->activeSelf())
        << "item 0 wears no hat";
}

// The story map started from the first cut scene shows the outfit of the
// story (hat 0, shirt 5, shoe 5), whatever the player wears.
TEST(LevelCharacterDressing, TheFirstStoryMapDressesTheMotherInTheStorysOutfit) {
    HeadlessHarness harness({.extraAssetRoots = {test::FixturesRoot() / "skins"}});
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 0, 1);
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 1, 1);
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 2, 1);
    LevelManager::specialMapName = "map_cutscene_1";
    ASSERT_TRUE(harness.LoadScene(SceneType::play));
    harness.Step(2);
    SceneObject* mother = harness.Find("map_cutscene_1(Clone)/Mother");
    ASSERT_NE(mother, nullptr) << harness.log().Text();
    EXPECT_EQ(SkeletonOf(mother, 1)->skeleton()->skinName(), "shirt_5");
    EXPECT_EQ(SkeletonOf(mother, 0)->skeleton()->skinName(), "shoe_5");
    EXPECT_FALSE(mother->GetChild(1)->FindChild("HatSlot")->activeSelf()) << "hat 0: none";
}

}  // namespace
}  // namespace ph
