// The shipped opening story in the real cut-scene scene.

#include <gtest/gtest.h>

#include "StoryScreensKit.h"
#include "story/CutSceneController.h"

namespace ph {
namespace {

// gtest builds a new fixture object for each test, so each one starts with its own StoryScreens.
class CutScene : public ::testing::Test {
  protected:
    test::StoryScreens story;
};

// Shot lengths (skeletons/story/*: the "animation" of each).
constexpr float kShot01 = 5.4f;
// The tests add 0.1 or 0.2 s to a shot length, so that the frame which ends the shot has run
// before they look.
constexpr float kFailShot = 6.0f;

TEST_F(CutScene, AFreshInstallGoesFromHomeStraightToTheStoryWhichFadesOnlyBetweenSteps) {
    ASSERT_TRUE(story.harness.LoadScene(SceneType::home));
    story.harness.Step(2);
    ASSERT_EQ(story.Scene(), SceneType::cutscene) << "home hands over at once";
    story.harness.Step(1);
    EXPECT_TRUE(story.Active("0_1")) << "the first step starts without a fade";
    EXPECT_TRUE(story.Logged("cutscene_0_1_start"));
    // 5.4 + 0.2 = 5.6 s is past the end of the shot but still inside the fade, so the step is
    // logged as complete while it is still on screen.
    story.harness.Advance(kShot01 + 0.2f);
    EXPECT_TRUE(story.Logged("cutscene_0_1_complete"));
    EXPECT_TRUE(story.Active("0_1")) << "the next step waits for the fade to black";
    EXPECT_FALSE(story.Active("0_2"));
    // Another half second is enough to reach black, where the two steps change places and the
    // second one logs its start.
    story.harness.Advance(0.5f);
    EXPECT_FALSE(story.Active("0_1"));
    EXPECT_TRUE(story.Active("0_2"));
    EXPECT_TRUE(story.Logged("cutscene_0_2_start"));
}

TEST_F(CutScene, SkippingTheFirstOfThreeStepsEndsTheStorySceneAndStartsItsStoryMap) {
    ASSERT_TRUE(story.harness.LoadScene(SceneType::cutscene));
    story.harness.Advance(1.2f);  // the skip label has faded in
    story.Tap("ButtonSkip");
    EXPECT_TRUE(story.Logged("cutscene_0_1_skip_btn_interact"));
    // Leaves time for the fade that follows the skip before the stored index is read.
    story.harness.Advance(0.6f);
    EXPECT_EQ(UserData::currentCutSceneIndex(), 1) << "past the map, as the story resumes after it";
    story.harness.Step(2);
    EXPECT_EQ(story.Scene(), SceneType::play);
    EXPECT_EQ(story.LevelName(), "map_cutscene_1(Clone)");
    EXPECT_FALSE(story.Logged("cutscene_0_2_start")) << "the later steps never play";
}

TEST_F(CutScene, TheStoryResumesAtTheStoredStoryScene) {
    UserData::currentCutSceneIndex(2);  // as stored when the court was won before a restart
    ASSERT_TRUE(story.harness.LoadScene(SceneType::cutscene));
    story.harness.Step(2);
    // Index 2 selects the steps whose names begin with 2. The check on 0_1 shows that the story
    // did not start over.
    EXPECT_TRUE(story.Active("2_1"));
    EXPECT_FALSE(story.Active("0_1"));
}

TEST_F(CutScene, LosingTheJudgedMapShowsTheFailureWithoutSkipThenARetryOfTheCourt) {
    UserData::currentCutSceneIndex(2);
    // A static value, so it outlives the change of scene. It has to be set before the cut-scene
    // scene loads, because it decides whether the failure shot or the next story scene plays.
    CutSceneController::isLevelResultWin = false;
    ASSERT_TRUE(story.harness.LoadScene(SceneType::cutscene));
    story.harness.Step(2);
    EXPECT_TRUE(story.Active("court_fail"));
    EXPECT_FALSE(story.Active("ButtonSkip"));
    EXPECT_TRUE(story.MusicMuted());
    EXPECT_TRUE(story.Logged("cutscene_court_fail_start"));
    // The popup is checked on both sides of the shot's end: absent here, two frames in, and
    // present once another 6.1 s have passed.
    EXPECT_FALSE(story.Active("PopupRetry"));
    story.harness.Advance(kFailShot + 0.1f);
    ASSERT_TRUE(story.Active("PopupRetry"));
    story.harness.Advance(0.5f);  // the popup's show animation
    story.Tap("ButtonRetry");
    EXPECT_TRUE(story.Logged("cutscene_5_2_try_again_btn_interact"));
    story.harness.Advance(0.6f);
    story.harness.Step(2);
    EXPECT_EQ(story.Scene(), SceneType::play);
    EXPECT_EQ(story.LevelName(), "map_story_court(Clone)");
    // A retry has to leave the index at 2; moving it would change which story scene follows once
    // the court is won.
    EXPECT_EQ(UserData::currentCutSceneIndex(), 2) << "the index already points past the court";
    EXPECT_FALSE(story.MusicMuted());
}

TEST_F(CutScene, QuittingWhileTheRetryShowsIsLogged) {
    // No story index is set here: the lost result is enough by itself to bring up the failure shot
    // and its retry popup.
    CutSceneController::isLevelResultWin = false;
    ASSERT_TRUE(story.harness.LoadScene(SceneType::cutscene));
    story.harness.Advance(kFailShot + 0.1f);
    ASSERT_TRUE(story.Active("PopupRetry"));
    // Quit is called with the popup still open and no button tapped, so the entry checked next has
    // to be written on the way out.
    story.harness.engine().Quit();
    EXPECT_TRUE(story.Logged("drop_cutscene_5_2"));
}

TEST_F(CutScene, AfterTheLastStorySceneTheRegularLevelsBeginAndHomeNoLongerRedirects) {
    UserData::currentCutSceneIndex(3);
    ASSERT_TRUE(story.harness.LoadScene(SceneType::cutscene));
    // 6.4 s leaves 0.8 s after the end of the shot for the fade; the two frames below then bring
    // in the play scene.
    story.harness.Advance(6.4f);  // the last shot (5.6 s) and the fade
    story.harness.Step(2);
    EXPECT_TRUE(UserData::isCutSceneCompleted());
    EXPECT_EQ(story.Scene(), SceneType::play);
    EXPECT_EQ(story.LevelName(), "level_001(Clone)");
    ASSERT_TRUE(story.harness.LoadScene(SceneType::home));
    // On a fresh install the same load hands over to the story within two frames. Three frames
    // here give a redirect enough time to show itself.
    story.harness.Step(3);
    EXPECT_EQ(story.Scene(), SceneType::home);
}

}  // namespace
}  // namespace ph
