// The shipped finish-scene pieces in the real finish scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryScreensKit.h"
#include "foundation/sound/SoundIndex.h"
#include "story/FinishSceneController.h"

namespace ph {
namespace {

// Fixture for tests that name the pieces to play, load the finish scene and advance time past each
// piece's length. Results are read from the log, the active scene and the scale of the pieces'
// objects.
class FinishScene : public ::testing::Test {
  protected:
    // The user data and the piece list are set before the load, so the scene finds them when it
    // starts. An ASSERT returns only from this method, not from the test that called it.
    void Enter(std::vector<std::string> pieces, int storedLevel) {
        UserData::isCutSceneCompleted(true);
        UserData::level(storedLevel);
        FinishSceneController::listAnimationNames = std::move(pieces);
        ASSERT_TRUE(story.harness.LoadScene(SceneType::finishscene));
        story.harness.Step(2);
    }
    // Counting the "(Clone)" copies, instead of finding one by name, also tells a piece spawned
    // twice from one spawned once.
    int Pieces(const std::string& name) {
        int n = 0;
        story.harness.engine().scenes().active().ForEach([&](SceneObject* o) {
            if (o->name() == name + "(Clone)") ++n;
        });
        return n;
    }

    test::StoryScreens story;
};

TEST_F(FinishScene, AOnePieceSceneGoesOnToTheNextLevelAsSoonAsThePieceEnds) {
    Enter({"finish_picnic"}, 13);
    EXPECT_EQ(Pieces("finish_picnic"), 1);
    EXPECT_TRUE(SoundManager::instance->IsSameMusic(MusicTrack::levelsFrom26AndFinishScenes))
        << "after level 12 the finish music plays";
    EXPECT_FALSE(SoundManager::instance->IsSameMusic(MusicTrack::home))
        << "a music source that plays";
    EXPECT_TRUE(story.Logged("cutscene_finishfinish_picnic_start"));
    story.harness.Advance(5.5f);  // the picnic is 5.4 s
    EXPECT_TRUE(story.Logged("cutscene_finishfinish_picnic_complete"));
    // Time for the fade after the piece; the two frames that follow let the scene change take
    // effect before it is read.
    story.harness.Advance(0.6f);
    story.harness.Step(2);
    EXPECT_EQ(story.Scene(), SceneType::play);
    EXPECT_EQ(story.LevelName(), "level_013(Clone)");
}

TEST_F(FinishScene, SkippingTheSecondOfThreePiecesGoesOnWithoutTheThird) {
    Enter({"finish_night_visit", "finish_caught", "finish_stars"}, 27);
    story.harness.Advance(5.7f + 0.6f);  // the first piece (5.6 s) and the fade to the second
    ASSERT_EQ(Pieces("finish_caught"), 1);
    EXPECT_FALSE(story.Active("finish_night_visit(Clone)"));
    story.Tap("ButtonSkip");
    EXPECT_TRUE(story.Logged("cutscene_finishfinish_caught_skip_btn_interact"));
    story.harness.Advance(0.6f);
    story.harness.Step(2);
    EXPECT_EQ(story.Scene(), SceneType::play);
    // The missing start event shows that a skip leaves the whole scene, not just the current
    // piece.
    EXPECT_FALSE(story.Logged("cutscene_finishfinish_stars_start"));
}

TEST_F(FinishScene, TheSceneAfterLevelThirtySixIsSilentAndLeavingItBringsTheMusicBack) {
    Enter({"finish_gift", "finish_moon"}, 37);
    EXPECT_TRUE(story.MusicMuted());
    story.Tap("ButtonSkip");
    EXPECT_FALSE(story.MusicMuted());
}

TEST_F(FinishScene, AScriptedPieceChainsItsStepsAndItsPopWaitsForItsTurn) {
    Enter({"finish_balloon"}, 13);
    SceneObject* heart = story.harness.Find("Heart1");
    ASSERT_NE(heart, nullptr);
    story.harness.Advance(2.0f);  // the balloon is still rising
    EXPECT_NEAR(heart->localScale().x, 0.0f, 1e-4f) << "a pop that does not scale on start waits";
    story.harness.Advance(1.0f);  // the balloon arrived (2.6 s), the heart pops
    // Three seconds in, the pop has had 0.4 s since the balloon arrived at 2.6 s.
    EXPECT_GT(heart->localScale().x, 0.5f);
    story.harness.Advance(0.6f);
    EXPECT_TRUE(story.Logged("cutscene_finishfinish_balloon_complete"));
}

TEST_F(FinishScene, APopThatScalesOnStartGrowsFromNothingAsItsPieceStarts) {
    Enter({"finish_stars"}, 27);
    SceneObject* star = story.harness.Find("Star0");
    ASSERT_NE(star, nullptr);
    EXPECT_LT(star->localScale().x, 0.2f);
    story.harness.Advance(0.25f);  // halfway through its 0.5 s, linearly to 1.8
    // Growth is 1.8 / 0.5 = 3.6 per second, so 0.25 s gives 0.9. The tolerance of 0.1 allows about
    // 0.028 s of offset from the frames Enter already ran.
    EXPECT_NEAR(star->localScale().x, 0.9f, 0.1f);
    EXPECT_NEAR(story.harness.Find("Star1")->localScale().x, 0.0f, 1e-4f)
        << "the next waits its turn";
}

}  // namespace
}  // namespace ph
