#include <gtest/gtest.h>

#include "level/nodes/NodeBallController.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using test::LevelPlay;

constexpr const char* kHiss = "sounds/sfx/fire_water";
constexpr const char* kCoal = "NodeBlackCoal(Clone)";
constexpr const char* kSteam = "FxWaterFire(Clone)";

// Fire balls fall onto water balls resting on the ground: A at once, B about
// half a second later; C hangs in the air until the test drops it, well after
// the first hiss's 3 s.
TEST(ElementReactions, FireOnWaterMakesOneBlackCoalLosesBothAndHissesOncePerThreeSeconds) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("fire_water")) << play.harness.log().Text();
    LevelController* level = play.level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->nodeInitTotal, 6);

    play.harness.Advance(0.6f);
    EXPECT_EQ(play.Find("FireA"), nullptr);
    EXPECT_EQ(play.Find("WaterA"), nullptr);
    EXPECT_EQ(play.CountNamed(kCoal), 1) << "one coal where the fire ball was";
    EXPECT_EQ(level->nodeLostTotal, 2) << "the fire and the water are both lost";
    EXPECT_GE(play.CountNamed(kSteam), 1);

    play.harness.Advance(1.4f);
    EXPECT_EQ(play.Find("FireB"), nullptr);
    EXPECT_EQ(play.Find("WaterB"), nullptr);
    EXPECT_EQ(play.CountNamed(kCoal), 2);
    EXPECT_EQ(level->nodeLostTotal, 4);
    EXPECT_EQ(LevelPlay::Heard(kHiss), 1) << "the second meeting falls in the lock-out";

    play.harness.Advance(2.0f);  // 4 s in: the lock-out is over
    SceneObject* fireC = play.Find("FireC");
    ASSERT_NE(fireC, nullptr);
    play.Place("FireC", 3.0f, -6.72f);  // just touching the water
    play.harness.Advance(0.5f);
    EXPECT_EQ(play.Find("FireC"), nullptr);
    EXPECT_EQ(play.CountNamed(kCoal), 3);
    EXPECT_EQ(LevelPlay::Heard(kHiss), 2);
}

// Water falls on one black coal; a hot coal on another.
TEST(ElementReactions, BlackCoalPutsOutWaterAndTurnsFireAndStays) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("black_coal")) << play.harness.log().Text();
    LevelController* level = play.level();
    EXPECT_EQ(level->nodeInitTotal, 2) << "black coal is no node";
    play.harness.Advance(1.0f);
    EXPECT_EQ(play.Find("WaterOnCoal"), nullptr) << "the water is put out";
    EXPECT_EQ(play.Find("HotCoalOnCoal"), nullptr) << "the hot coal has turned";
    EXPECT_NE(play.Find("CoalA"), nullptr);
    EXPECT_NE(play.Find("CoalB"), nullptr);
    EXPECT_EQ(play.CountNamed(kCoal), 1) << "only the hot coal made a new coal";
    EXPECT_EQ(level->nodeLostTotal, 2);
}

}  // namespace
}  // namespace ph
