// The story level's pieces, played in the real play scene at the fixed step:
// coins placed into the two story gates as if they had fallen there.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/scene_flow/SceneHandoff.h"
#include "level/state/LevelPlayKit.h"
#include "level/story/GateStoryCheck.h"
#include "level/story/LevelStoryCheckResult.h"
#include "level/story/ScaleBarController.h"
#include "platform/physics/RigidBody.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// Checks how coins that reach the two gates become a verdict, a row of parked coins and a tilted
// beam. Each test starts from a level loaded in SetUp, places coins through Drop, advances
// simulated time and then reads gate counts, the referee's flags or object transforms. Time is
// counted from the last drop, so the order of Drop and Advance calls matters. The verdict also
// lands in the static SceneHandoff::isLevelResultWin, which outlives a scene load.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// "story_gates": a win gate at x = -2.5 and a lose gate at x = 2.5 (y = -4),
// four slots each at y = 5, a beam on side A (win) and B (lose), five
// floating coins and a water ball.
class StoryGates : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static state carries over between tests, so a loss left by an earlier one is reset here.
        SceneHandoff::isLevelResultWin = true;
        ASSERT_TRUE(play.Load("story_gates")) << play.harness.log().Text();
    }
    // The two frames let the gate register this coin before the next is placed, and they count
    // toward the one-second wait.
    void Drop(int coin, bool intoWin) {
        play.Place("Coin" + std::to_string(coin), intoWin ? -2.5f : 2.5f, -4.0f);
        play.harness.Step(2);
    }
    // Null means either no object of that name or an object without the component.
    GateStoryCheck* Gate(const char* name) {
        SceneObject* o = play.Find(name);
        return o ? o->GetComponent<GateStoryCheck>() : nullptr;
    }
    int Scene() { return SceneManager::Get().activeBuildIndex(); }

    test::LevelPlay play{
        std::vector<std::filesystem::path>{test::FixturesRoot() / "level" / "story"}};
};

// The two counts may add up to five at most, the number of coins in the level.
struct Burst {
    const char* name;
    int intoWin;
    int intoLose;
    bool expectWin;
};

TEST_F(StoryGates, TheGateWithMoreCoinsDecidesOneSecondAfterTheLastAndTheScreenFadesToTheStory) {
    const Burst bursts[] = {
        {"three to two", 3, 2, true}, {"a tie", 2, 2, true}, {"none to one", 0, 1, false}};
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.name);
        SceneHandoff::isLevelResultWin = !b.expectWin;  // the level must set it either way
        // Loading again brings back all five coins and empties the gates, so no burst inherits the
        // previous one's counts.
        ASSERT_TRUE(play.Load("story_gates")) << play.harness.log().Text();
        int coin = 0;
        for (int i = 0; i < b.intoWin; ++i) Drop(coin++, true);
        for (int i = 0; i < b.intoLose; ++i) Drop(coin++, false);
        auto* referee = play.Find("Referee")->GetComponent<LevelStoryCheckResult>();
        play.harness.Advance(0.9f);
        EXPECT_FALSE(referee->isDecided) << "not before a second has passed since the last coin";
        play.harness.Advance(0.2f);
        ASSERT_TRUE(referee->isDecided);
        EXPECT_EQ(referee->isResultWin, b.expectWin);
        EXPECT_EQ(SceneHandoff::isLevelResultWin, b.expectWin);
        EXPECT_EQ(Scene(), SceneType::play) << "the fade to black takes half a second";
        // The decision falls about 1.0 s after the last coin and the fade ends near 1.5 s; this
        // step reaches about 1.65 s.
        play.harness.Advance(0.55f);
        EXPECT_EQ(Scene(), SceneType::cutscene);
        EXPECT_EQ(UserData::level(), 1) << "a story result never advances the level";
    }
}

TEST_F(StoryGates, EachCoinPostponesTheDecision) {
    Drop(0, true);
    play.harness.Advance(0.8f);
    Drop(1, false);
    play.harness.Advance(0.8f);
    auto* referee = play.Find("Referee")->GetComponent<LevelStoryCheckResult>();
    // By now 1.6 s have passed since the first coin but only 0.8 s since the second, so a timer
    // that did not restart would already have decided.
    EXPECT_FALSE(referee->isDecided);
    play.harness.Advance(0.3f);
    EXPECT_TRUE(referee->isDecided);
}

TEST_F(StoryGates, TheSecondCoinParksInTheSecondSlotATenthLower) {
    Drop(0, true);
    Drop(1, true);
    play.harness.Advance(0.6f);  // both 0.5 s moves are done
    SceneObject* first = play.Find("WinSlot0");
    SceneObject* second = play.Find("WinSlot1");
    ASSERT_NE(first, nullptr);
    SceneObject* coin0 = play.Find("Coin0");
    SceneObject* coin1 = play.Find("Coin1");
    EXPECT_EQ(coin0->parent(), first);
    EXPECT_EQ(coin1->parent(), second);
    EXPECT_NEAR(coin0->position().y, first->position().y, 1e-3f);
    EXPECT_NEAR(coin1->position().y, second->position().y - 0.1f, 1e-3f);
    EXPECT_NEAR(coin1->position().x, second->position().x, 1e-3f);
    EXPECT_EQ(coin1->GetComponent<RigidBody>(), nullptr) << "the tween carries it, not physics";
    EXPECT_EQ(Gate("GateWin")->ballCount, 2);
}

TEST_F(StoryGates, ABallThatIsNotACoinPassesThrough) {
    play.Place("Water", -2.5f, -4.0f);
    // Longer than the one-second wait, so a ball counted by mistake would show up as a decision.
    play.harness.Advance(1.5f);
    EXPECT_EQ(Gate("GateWin")->ballCount, 0);
    EXPECT_NE(play.Find("Water")->GetComponent<RigidBody>(), nullptr);
    EXPECT_FALSE(play.Find("Referee")->GetComponent<LevelStoryCheckResult>()->isDecided);
}

TEST_F(StoryGates, TheBeamTiltsTowardTheSideWithMoreAndThePansHangLevel) {
    Drop(0, true);
    Drop(1, true);
    Drop(2, false);
    // Ends at 0.9 s, past the 0.8 s of movement but before the verdict at 1 s starts the fade.
    play.harness.Advance(0.9f);  // parked (0.5 s), then turned (0.3 s)
    SceneObject* beam = play.Find("Beam");
    EXPECT_NEAR(beam->localEulerAngles().z, 0.5f * kRadToDeg, 0.05f);
    // Half a radian is about 28.65 degrees; each pan turns by the opposite angle, which cancels
    // the beam's tilt.
    EXPECT_NEAR(play.Find("PanA")->localEulerAngles().z, -0.5f * kRadToDeg, 0.05f);
    EXPECT_NEAR(play.Find("PanB")->localEulerAngles().z, -0.5f * kRadToDeg, 0.05f);
    auto* bar = beam->GetComponent<ScaleBarController>();
    EXPECT_EQ(bar->countA, 2);
    EXPECT_EQ(bar->countB, 1);
}

}  // namespace
}  // namespace ph
