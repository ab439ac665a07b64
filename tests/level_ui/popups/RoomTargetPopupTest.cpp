#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "home/room/RoomController.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/UIManager.h"
#include "level_ui/popups/PopupRoomTargetUnlock.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "services/bridge/VelmoBridge.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {
namespace {

using test::LevelPlay;

// "room_target": the room piece falls onto a win point. The fixture catalogue
// hands out, by the number of pieces collected so far: 0 element 1, 1 and 2
// element 0, 3 element 2, 4 element 1, 5 element 0. Element 0 needs 4
// pieces, element 1 two, element 2 ten.
class RoomTargetPopup : public ::testing::Test {
  protected:
    // Collects the level's piece with `counts` stored, as level `level`.
    void Collect(const std::string& counts, int level = 1) {
        UserData::SaveRoomData(0, R"({"roomId":0,"elementLevels":[0,0,0],)"
                                  R"("elementTargetUnlockCount":[)" +
                                      counts + "]}");
        ASSERT_TRUE(play.Load("room_target", level)) << play.harness.log().Text();
        ASSERT_TRUE(RunUntil([this] { return Active("PopupRoomTargetUnlock"); }, 6.0f));
    }
    bool Active(const std::string& name) {
        SceneObject* o = play.Find(name);
        return o && o->activeInHierarchy();
    }
    bool Tap(const std::string& name) { return play.Tap(name); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return play.RunUntil(done, maxSeconds);
    }
    PopupRoomTargetUnlock* popup() { return play.ui()->popupRoomTargetUnlock.get(); }
    std::string Percent() { return popup()->textPercent->text; }
    std::string Counts() {
        const std::string record = UserData::GetRoomData(0);
        const size_t at = record.find("Count\":[");
        return record.substr(at + 8, record.find(']', at) - at - 8);
    }
    static constexpr const char* kButtonAd = "CanvasPlay/PopupRoomTargetUnlock/Content/ButtonAd";
    static constexpr const char* kButtonNo = "CanvasPlay/PopupRoomTargetUnlock/Content/ButtonNo";

    LevelPlay play;
};

TEST_F(RoomTargetPopup, ThreeOfTenCountsToFortyAndAnAdPieceToFiftyThenTheWinFollows) {
    Collect("0,0,3");
    EXPECT_EQ(Percent(), "30%");
    EXPECT_EQ(Counts(), "0,0,4") << "saved as the popup opens";
    EXPECT_FALSE(Active(kButtonAd)) << "hidden while the percentage runs";
    play.harness.Advance(2.0f);  // 0.5 s, then a 1 s count
    EXPECT_EQ(Percent(), "40%");
    ASSERT_TRUE(Active(kButtonAd));
    ASSERT_TRUE(RunUntil([] { return VelmoBridge::instance()->IsRewardReady(); }, 30.0f));
    ASSERT_TRUE(Tap(kButtonAd));
    ASSERT_TRUE(RunUntil([this] { return Counts() == "0,0,5"; }, 40.0f))
        << "the ad was earned and the fragment flew in";
    EXPECT_FALSE(Active(kButtonAd));
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: room_target_unlock_ad_interact"));
    // The count to 50 %, then the popup closes; the win 0.68 s after that.
    AnimationPopup* animation = popup()->object()->GetComponent<AnimationPopup>();
    ASSERT_TRUE(RunUntil([animation] { return !animation->isAnimationCompleted; }, 1.5f))
        << "the popup starts closing";
    EXPECT_EQ(Percent(), "50%");
    play.harness.Advance(0.6f);
    EXPECT_FALSE(play.WinShown()) << "not before 0.68 s";
    play.harness.Advance(0.1f);
    EXPECT_TRUE(play.WinShown());
    EXPECT_FALSE(UserData::isShowNotiRoom()) << "the element is not complete";
}

TEST_F(RoomTargetPopup, AnElementCompletedByThePieceSetsTheRoomDotAndOffersNoAd) {
    Collect("3,1,0");  // the fifth piece: element 1, one of two collected
    EXPECT_EQ(Percent(), "50%");
    play.harness.Advance(1.6f);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_TRUE(UserData::isShowNotiRoom());
    EXPECT_FALSE(Active(kButtonAd));
    // Only the decline button is left; it shows the win 0.68 s after closing.
    play.harness.Advance(1.5f);  // it fades in 2.5 s after the popup opened
    ASSERT_TRUE(Tap(kButtonNo));
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: room_target_unlock_no_interact"));
    play.harness.Advance(0.75f);
    EXPECT_TRUE(play.WinShown());
}

TEST_F(RoomTargetPopup, TheTutorialLevelGivesAFreePieceAndLeadsToTheRoom) {
    UserData::isUnlockedRoomFeature(true);
    UserData::isCutSceneCompleted(true);  // home stays home
    UserData::tutorialStep(7);
    RoomController::showViewControllerOnStarted = false;
    Collect("2,0,3", 10);  // the sixth piece: element 0; the catch makes the level 11
    ASSERT_EQ(UserData::level(), 11);
    play.harness.Advance(1.6f);
    EXPECT_EQ(Percent(), "75%");
    EXPECT_FALSE(Active(kButtonNo)) << "no decline in the tutorial";
    EXPECT_FALSE(Active(kButtonAd));
    ASSERT_TRUE(Active("ButtonFree"));
    EXPECT_EQ(UserData::tutorialStep(), 11);
    EXPECT_TRUE(Active("TutorialStep11")) << "the hand over the free button";

    ASSERT_TRUE(Tap("ButtonFree"));
    EXPECT_FALSE(Active("TutorialStep11"));
    play.harness.Advance(2.6f);  // the fragment (1.3 s), then the count (1 s)
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(Counts(), "4,0,3");
    EXPECT_TRUE(Active("PopupRoomTargetUnlock")) << "the tutorial's popup does not close";
    EXPECT_FALSE(play.WinShown());
    EXPECT_EQ(UserData::tutorialStep(), 12);
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: tutorial_step_11_complete"));
    ASSERT_TRUE(Active(kButtonNo));
    EXPECT_EQ(popup()->textButtonNo->text, "Check Room");
    EXPECT_TRUE(Active("TutorialStep12"));

    ASSERT_TRUE(Tap(kButtonNo));
    EXPECT_EQ(UserData::tutorialStep(), 13);
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: tutorial_step_12_complete"));
    ASSERT_TRUE(
        RunUntil([] { return SceneManager::Get().activeBuildIndex() == SceneType::home; }, 2.0f));
    play.harness.Advance(1.5f);
    EXPECT_TRUE(Active("RoomPanel")) << "home opens with the room view";
    EXPECT_FALSE(RoomController::showViewControllerOnStarted);
    EXPECT_EQ(UserData::tutorialStep(), 14);
}

}  // namespace
}  // namespace ph
