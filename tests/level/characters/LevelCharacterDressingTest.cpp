#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonPlayer.h"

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

}  // namespace
}  // namespace ph
