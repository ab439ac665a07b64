// The shipped judged story map, played through the frame loop as a player
// pulls its pins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "level/characters/TargetVisual.h"
#include "level/state/LevelPlayKit.h"
#include "level/story/LevelStoryCheckResult.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace ph {
namespace {

class CourtMap : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneHandoff::isLevelResultWin = true;
        ASSERT_TRUE(play.Load("map_story_court")) << play.harness.log().Text();
        judge = play.Find("Judge")->GetComponent<LevelStoryCheckResult>();
    }
    // Runs frames until the referee decides (the level then fades away);
    // false when it has not within `seconds`.
    bool UntilDecided(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (judge && judge->isDecided) return true;
            play.harness.Step(1);
        }
        return judge && judge->isDecided;
    }
    void TearDown() override { SceneHandoff::isLevelResultWin = true; }
    void Pull(const std::vector<std::string>& pins) {
        for (const std::string& pin : pins) {
            play.Hold(pin, 0.3f);
            play.harness.Advance(1.2f);
        }
    }
    std::string Playing(const char* character) {
        SceneObject* c = play.Find(character);
        SkeletonPlayer* body = c ? c->GetChild(1)->GetComponent<SkeletonPlayer>() : nullptr;
        return body ? body->CurrentAnimation() : std::string();
    }

    test::LevelPlay play;
    Handle<LevelStoryCheckResult> judge;
};

TEST_F(CourtMap, TheFamilysCoinsOnTheirSideWinTheCase) {
    Pull({"PinRamp"});
    play.harness.Step(1);
    play.Hold("PinFamily", 0.3f);
    play.harness.Advance(0.8f);  // the coins pass the family's cheer on their way down
    EXPECT_EQ(Playing("Mother"), "win") << "the mother cheers as the coins pass";
    EXPECT_NE(Playing("Thief"), "win");
    ASSERT_TRUE(UntilDecided(3.0f));
    EXPECT_TRUE(judge->isResultWin);
    EXPECT_TRUE(SceneHandoff::isLevelResultWin);
}

TEST_F(CourtMap, CoinsOnTheThiefsSideFirstLoseTheCaseAndTheThiefGloats) {
    play.Hold("PinThief", 0.3f);
    play.harness.Advance(0.8f);
    EXPECT_EQ(Playing("Thief"), "win");
    ASSERT_TRUE(UntilDecided(3.0f));
    EXPECT_FALSE(SceneHandoff::isLevelResultWin);
    play.harness.Advance(0.6f);
    EXPECT_EQ(SceneManager::Get().activeBuildIndex(), SceneType::cutscene);
}

}  // namespace
}  // namespace ph
