// The campfire through the shipped campfire levels, in the real play scene at
// the fixed step: building pieces fill their rows, matches light the fire with
// its sound once, water puts it out without a cheer, and the brick hint blinks.
#include <gtest/gtest.h>

#include "level/campfire/CampfireController.h"
#include "level/state/LevelPlayKit.h"
#include "platform/render/SpriteRenderer.h"

namespace ph {
namespace {

using test::LevelPlay;

CampfireController* Campfire(LevelPlay& play) {
    SceneObject* o = play.Find("Campfire");
    return o ? o->GetComponent<CampfireController>() : nullptr;
}

float Alpha(const Handle<SpriteRenderer>& picture) {
    return picture ? picture->color.a : -1.0f;
}

TEST(CampfireTest, WoodFillsItsRowMatchesLightTheFireOnceAndTheLevelIsWon) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("level_016", 14));
    CampfireController* fire = Campfire(play);
    ASSERT_NE(fire, nullptr);
    play.harness.Advance(0.1f);
    ASSERT_EQ(fire->listWoods.size(), 3u);
    for (const auto& picture : fire->listWoods) EXPECT_EQ(Alpha(picture), 0.0f);
    ASSERT_TRUE(fire->goFireFx);
    EXPECT_FALSE(fire->goFireFx->activeSelf());
    EXPECT_EQ(play.ui()->targetCameraTransform.get(), fire->object());

    play.Hold("PinWood", 0.3f);
    play.harness.Advance(4.0f);
    EXPECT_EQ(fire->wood, 4) << "four woods fell in; the row shows three";
    for (const auto& picture : fire->listWoods) EXPECT_FLOAT_EQ(Alpha(picture), 1.0f);
    EXPECT_EQ(fire->brick, 0);
    EXPECT_TRUE(fire->goFireFx->activeSelf()) << "the matches lit it";
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/campfire"), 1);
    EXPECT_TRUE(play.WinShown());
}

TEST(CampfireTest, WaterPutsTheFireOutWithoutACheer) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("level_016", 14));
    CampfireController* fire = Campfire(play);
    ASSERT_NE(fire, nullptr);
    play.harness.Step(1);
    // A drop of water reaches the lit campfire on its own.
    fire->goFireFx->SetActive(true);
    play.Place("Drop00", 0.0f, -7.2f);
    play.harness.Step(3);
    EXPECT_FALSE(fire->goFireFx->activeSelf());
    EXPECT_FALSE(play.ui()->isCharacterAnimationWinPlayed);
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/campfire"), 0);
}

TEST(CampfireTest, TheBrickHintBlinksThreeTimesAndEndsHidden) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("level_016", 14));
    CampfireController* fire = Campfire(play);
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(fire->showBrickTutorial);
    const Handle<SpriteRenderer> brick = fire->listBricks.front();
    std::vector<float> seen;
    for (int step = 0; step < 9; ++step) {
        play.harness.Advance(0.5f);
        seen.push_back(Alpha(brick));
    }
    // Hidden until 1 s; then in, out, in, out, in, out, 0.5 s each (sampled
    // at the end of each fade), and hidden after 4 s.
    const float expected[] = {0, 0, 1, 0, 1, 0, 1, 0, 0};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.1f) << i;
}

}  // namespace
}  // namespace ph
