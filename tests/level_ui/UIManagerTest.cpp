#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/characters/TargetVisual.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/UIManager.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "story/CutSceneController.h"

namespace ph {
namespace {

using test::LevelPlay;

// "counting": ten counting balls over a gate at y = -4, eight must arrive.
class Routing : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(play.Load("counting", 5)) << play.harness.log().Text(); }
    void Arrive(int i) { play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f); }
    void Win() {
        for (int i = 0; i < 8; ++i) Arrive(i);
        play.harness.Advance(1.1f);  // decided; the win screen follows a second later
    }
    void Tap(const std::string& button) {
        SceneObject* o = play.Find(button);
        ASSERT_NE(o, nullptr) << button;
        Input::QueueTap(UiRect::Of(o)->ScreenCenter());
        play.harness.Step(2);
    }
    int Scene() { return SceneManager::Get().activeBuildIndex(); }

    LevelPlay play;
};

TEST_F(Routing, TheLevelLabelShowsTheLevelNumber) {
    EXPECT_EQ(play.ui()->textLevel->text, "LEVEL 5");
}

TEST_F(Routing, AWinAdvancesTheLevelOnceHoweverOftenItIsDecided) {
    int actionWinRuns = 0;
    play.level()->actionWin.Add([&] { ++actionWinRuns; });
    Win();
    EXPECT_EQ(UserData::level(), 6);
    play.harness.Advance(1.2f);
    ASSERT_TRUE(play.WinShown());
    Arrive(8);  // a further arrival decides the win again
    Arrive(9);
    play.harness.Advance(2.5f);
    EXPECT_EQ(UserData::level(), 6);
    EXPECT_EQ(actionWinRuns, 1);
    EXPECT_TRUE(play.WinShown());
    EXPECT_FALSE(play.LoseShown());
}

TEST_F(Routing, AWinShownAfterALossShowsTheLosePopupAndTheLevelStaysTheLostOne) {
    Win();
    ASSERT_EQ(UserData::level(), 6);
    // A losing piece reaches the gate before the win screen opens.
    SceneObject* poison = play.Find("Other0");
    poison->SetTag("LoseNode");
    play.Place("Other0", 0.0f, -4.0f);
    play.harness.Advance(1.0f);  // the win screen's turn
    EXPECT_TRUE(play.LoseShown());
    EXPECT_FALSE(play.WinShown());
    EXPECT_EQ(UserData::level(), 5);
    play.harness.Advance(1.5f);  // the gate's own loss decision changes nothing more
    EXPECT_TRUE(play.LoseShown());
    EXPECT_FALSE(play.WinShown());
    EXPECT_EQ(UserData::level(), 5);
}

TEST_F(Routing, AWinDecidedWhileTheLosePopupShowsIsIgnored) {
    play.ui()->OnLose();
    ASSERT_TRUE(play.LoseShown());
    Win();
    play.harness.Advance(1.5f);
    EXPECT_FALSE(play.WinShown());
    EXPECT_EQ(UserData::level(), 5) << "a lost play does not move the player on";
}

TEST_F(Routing, ReplayAfterAWinStepsBackAndReloadsTheLevelJustWon) {
    Win();
    ASSERT_EQ(UserData::level(), 6);
    const Handle<UIManager> before(play.ui());
    Tap("ButtonReplay");         // the heads-up replay, before the win screen
    play.harness.Advance(1.0f);  // fade and reload
    EXPECT_EQ(UserData::level(), 5);
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: play_again_level\nlevel: 5"));
    EXPECT_EQ(Scene(), SceneType::play);
    EXPECT_EQ(before.get(), nullptr) << "the play scene was loaded again";
    ASSERT_NE(play.ui(), nullptr);
    EXPECT_FALSE(play.ui()->isIncreasedLevelData);
    EXPECT_FALSE(play.WinShown());
}

TEST_F(Routing, ReplayAfterALossKeepsTheLevelAndBackGoesHome) {
    UserData::isCutSceneCompleted(true);  // home is not diverted to the story
    play.ui()->OnLose();
    play.harness.Advance(3.0f);  // the popup shows and its replay control fades in
    Tap("ButtonReplayLose");
    play.harness.Advance(1.0f);
    EXPECT_EQ(Scene(), SceneType::play);
    EXPECT_EQ(UserData::level(), 5);
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: play_again_level\nlevel: 5"));

    Tap("ButtonBack");
    play.harness.Advance(1.0f);
    EXPECT_EQ(Scene(), SceneType::home);
}

// "story": the counting level as a story level launched from cut scene 2.
// The result told by the characters (CheckResultState, the call an authored
// animation event makes through ResultAnimationController): in shipped
// level 1, a character already hit (bombed, or showing her lose look) makes
// it a loss at once; unharmed characters make it a win a second later, and
// the level moves on.
TEST(ResultState, TheCharactersLooksDecideTheResult) {
    const struct {
        EnumTargetVisualState motherBefore;
        bool wins;
    } cases[] = {
        {EnumTargetVisualState::idle, true},
        {EnumTargetVisualState::bomb, false},
        {EnumTargetVisualState::lose, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.motherBefore));
        LevelPlay play;
        ASSERT_TRUE(play.Load("level_001", 4)) << play.harness.log().Text();
        TargetVisual* mother = play.Find("Mother")->GetComponentInChildren<TargetVisual>();
        ASSERT_NE(mother, nullptr);
        mother->UpdateVisualState(c.motherBefore);
        play.level()->CheckResultState();
        play.harness.Step(1);
        EXPECT_EQ(play.LoseShown(), !c.wins) << "a loss shows at once";
        EXPECT_FALSE(play.WinShown());
        play.harness.Advance(1.1f);
        EXPECT_EQ(play.WinShown(), c.wins);
        EXPECT_EQ(UserData::level(), c.wins ? 5 : 4);
        EXPECT_EQ(play.harness.log().Contains(LogLevel::Info, "eventname: lose_level\nlevel: 4"),
                  !c.wins);
    }
}

// Shipped level 4 lost by pulling the poison side: the lose popup shows every
// character's lose animation, also on a character whose look had already
// been taken by a bomb (its state stays, the lose animation is forced).
TEST(ResultState, TheLosePopupForcesEveryCharactersLoseAnimation) {
    for (bool motherBombed : {false, true}) {
        SCOPED_TRACE(motherBombed ? "mother bombed" : "both unharmed");
        LevelPlay play;
        ASSERT_TRUE(play.Load("level_004", 4)) << play.harness.log().Text();
        TargetVisual* mother = play.Find("Mother")->GetComponentInChildren<TargetVisual>();
        ASSERT_NE(mother, nullptr);
        if (motherBombed) mother->UpdateVisualState(EnumTargetVisualState::bomb);
        play.Pull("PinRight");
        ASSERT_TRUE(play.RunUntilResult());
        ASSERT_TRUE(play.LoseShown());
        play.harness.Step(2);
        ASSERT_EQ(play.ui()->targetVisuals.size(), 2u);
        for (TargetVisual* visual : play.ui()->targetVisuals) {
            ASSERT_FALSE(visual->targetSkeletons.empty());
            for (const Handle<SkeletonPlayer>& skeleton : visual->targetSkeletons) {
                auto current = skeleton->state()->GetCurrent(0);
                ASSERT_NE(current, nullptr);
                EXPECT_EQ(current->animation().name(), visual->animationLose.animationAsset)
                    << visual->object()->name();
            }
        }
    }
}

// Quitting the app in the middle of a level tells the dashboards which level
// was left unfinished.
TEST(ResultState, QuittingDuringALevelLogsItAsAbandoned) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("level_001", 3)) << play.harness.log().Text();
    play.harness.Advance(0.5f);
    EXPECT_FALSE(play.harness.log().Contains(LogLevel::Info, "abandoned_level"));
    play.harness.engine().Quit();
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: abandoned_level\nlevel: 3"));
}

TEST(StoryLevel, HidesTheLevelUiKeepsTheLevelNumberAndWinsBackToTheCutScene) {
    LevelPlay play;
    UserData::currentCutSceneIndex(2);
    CutSceneController::isLevelResultWin = false;
    ASSERT_TRUE(play.Load("story", 7)) << play.harness.log().Text();
    EXPECT_FALSE(play.ui()->object()->activeSelf());
    play.harness.Advance(1.1f);
    ASSERT_NE(FadeController::Instance, nullptr);
    EXPECT_FLOAT_EQ(FadeController::Instance->imageFade->alpha(), 0.0f) << "the level is seen";
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: play_level\nlevel: cutscene_2"));
    for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
    play.harness.Advance(3.0f);  // decided, the win's turn, and the fade
    EXPECT_EQ(UserData::level(), 7);
    EXPECT_TRUE(CutSceneController::isLevelResultWin);
    EXPECT_EQ(SceneManager::Get().activeBuildIndex(), SceneType::cutscene);
}

TEST(RedDot, ShowsPendingNewsOfUnlockedFeaturesOnly) {
    const struct {
        bool notiSkin, skinUnlocked, notiRoom, roomUnlocked, shown;
    } cases[] = {
        {true, true, false, false, true},
        {true, false, false, false, false},  // skin news, feature still locked, no room news
        {true, false, true, true, true},
        {false, false, true, false, false},
        {false, true, false, true, false},
    };
    for (const auto& c : cases) {
        LevelPlay play;
        UserData::isShowNotiSkin(c.notiSkin);
        UserData::isUnlockedSkinFeature(c.skinUnlocked);
        UserData::isShowNotiRoom(c.notiRoom);
        UserData::isUnlockedRoomFeature(c.roomUnlocked);
        ASSERT_TRUE(play.Load("counting"));
        EXPECT_EQ(play.ui()->goRedNoti->activeSelf(), c.shown)
            << c.notiSkin << c.skinUnlocked << c.notiRoom << c.roomUnlocked;
    }
}

}  // namespace
}  // namespace ph
