/*
 * Places pieces of one fixture level in its gate by hand, steps simulated time and checks the
 * outcome. A losing piece marks the level lost at once, but the lose screen waits until no further
 * one has come for a while. Other pieces lower the level's nodeTotal, once per piece and only
 * while the level is not lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/characters/TargetVisual.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace ph {
namespace {

using test::LevelPlay;

constexpr float kGateY = -2.0f;

// Reads track 0 of the first skeleton only. The bracketed texts stand in for a missing skeleton,
// so a failed comparison prints the reason instead of crashing.
std::string Playing(const TargetVisual* visual) {
    if (!visual || visual->targetSkeletons.empty()) return "(no skeleton)";
    SkeletonPlayer* skeleton = visual->targetSkeletons.front().get();
    return skeleton ? skeleton->CurrentAnimation(0) : "(gone)";
}

// "gate_poison": the gate loses on "Poison" and gives the mother (only) a
// poison lose animation for it; two poison balls and three stones hang above.
TEST(GateResult, LosingTagsDecideOnceAfterTheLastAndPickTheMothersLoseAnimation) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("gate_poison")) << play.harness.log().Text();
    auto* mother = play.Find("Mother")->GetComponent<TargetVisual>();
    auto* daughter = play.Find("Daughter")->GetComponent<TargetVisual>();
    ASSERT_NE(mother, nullptr);
    ASSERT_NE(daughter, nullptr);
    LevelController* level = play.level();
    const int nodesBefore = level->nodeTotal;

    play.Place("Poison1", -3.0f, kGateY);
    play.harness.Advance(0.4f);
    EXPECT_TRUE(play.ui()->isLose) << "the level is marked lost at once";
    play.Place("Poison2", -1.0f, kGateY);
    // Only 0.7 s have passed since Poison2, so a wait counted from Poison1 would already show the
    // screen here.
    play.harness.Advance(0.7f);  // 1.1 s after the first
    EXPECT_FALSE(play.LoseShown());
    play.harness.Advance(0.4f);  // 1.1 s after the second
    ASSERT_TRUE(play.LoseShown());

    EXPECT_EQ(mother->currentState, EnumTargetVisualState::lose);
    EXPECT_EQ(Playing(mother), "lose_poison");
    EXPECT_EQ(daughter->currentState, EnumTargetVisualState::lose);
    EXPECT_EQ(Playing(daughter), "lose") << "no entry for her: her own lose animation";
    EXPECT_EQ(level->nodeTotal, nodesBefore) << "losing pieces are no arrivals";

    // The same placement lowers nodeTotal by one in the next test, where the level is not lost.
    play.Place("Stone1", 1.0f, kGateY);
    play.harness.Advance(0.5f);
    EXPECT_EQ(level->nodeTotal, nodesBefore) << "nothing arrives once the level is lost";
}

TEST(GateResult, ANodeArrivesOnceThoughItEntersTwice) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("gate_poison")) << play.harness.log().Text();
    LevelController* level = play.level();
    const int nodesBefore = level->nodeTotal;
    for (int pass = 0; pass < 2; ++pass) {
        play.Place("Stone1", 1.0f, kGateY);
        play.harness.Advance(0.2f);
        // Leaving the gate makes the second pass a fresh entry.
        play.Place("Stone1", 1.0f, 4.0f);  // bounced back out
        play.harness.Advance(0.2f);
    }
    EXPECT_EQ(level->nodeTotal, nodesBefore - 1);
}

}  // namespace
}  // namespace ph
