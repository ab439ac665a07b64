#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/room_data/ElementTarget.h"
#include "level/nodes/NodeBallController.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/popups/PopupRoomTargetUnlock.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {
namespace {

using test::LevelPlay;

std::string Percent(LevelPlay& play) {
    PopupRoomTargetUnlock* popup = play.ui()->popupRoomTargetUnlock.get();
    return popup && popup->textPercent ? popup->textPercent->text : "(none)";
}

// "room_target": the room piece falls onto a win point. The fixture catalogue
// hands out element 1, then element 0 twice; element 0 needs 4 pieces.
TEST(RoomPiece, ACaughtPieceFliesIntoTheRoomSavesItsCountAndShowsTheNewPercentage) {
    LevelPlay play;
    // One piece collected so far, of element 0: the next one is entry 1.
    UserData::SaveRoomData(
        0, R"({"roomId":0,"elementLevels":[0,0],"elementTargetUnlockCount":[1,0]})");
    ASSERT_TRUE(play.Load("room_target")) << play.harness.log().Text();
    EXPECT_EQ(play.level()->targetInitTotal, 1);
    auto* node = play.Find("Piece")->GetComponentInChildren<NodeBallController>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->targetIndex, 1);
    ASSERT_NE(node->elementTarget, nullptr);
    EXPECT_EQ(node->elementTarget->elementIndex, 0);
    EXPECT_NE(node->object()->FindChild("PiecePicture(Clone)"), nullptr) << "dressed as the piece";

    // The piece falls onto the win point, then flies for 3 s before the popup.
    PopupRoomTargetUnlock* popup = play.ui()->popupRoomTargetUnlock.get();
    ASSERT_NE(popup, nullptr);
    play.harness.Advance(3.0f);
    EXPECT_FALSE(popup->object()->activeSelf()) << "still flying";
    for (int frame = 0; frame < 120 && !popup->object()->activeSelf(); ++frame)
        play.harness.Step(1);
    ASSERT_TRUE(popup->object()->activeSelf());
    EXPECT_EQ(Percent(play), "25%");
    EXPECT_EQ(UserData::GetRoomData(0),
              R"({"roomId":0,"elementLevels":[0,0],"elementTargetUnlockCount":[2,0]})")
        << "saved as soon as the popup opens";
    EXPECT_TRUE(play.ui()->IsPopupActive());

    play.harness.Advance(1.7f);  // 0.5 s, then a 1 s count
    EXPECT_EQ(Percent(play), "50%");
    EXPECT_FALSE(play.WinShown());

    // The bonus piece (after the popup's reward animation): one more, to 75 %,
    // then the popup closes and the level's win follows.
    ASSERT_TRUE(popup->actionAd);
    popup->actionAd();
    EXPECT_EQ(UserData::GetRoomData(0),
              R"({"roomId":0,"elementLevels":[0,0],"elementTargetUnlockCount":[3,0]})");
    play.harness.Advance(1.2f);
    EXPECT_EQ(Percent(play), "75%");
    play.harness.Advance(1.2f);
    EXPECT_TRUE(play.WinShown());
}

// The fixture's piece picture (pieces/PiecePicture) is the ice ball.
TEST(RoomPiece, TheGlowShowsBehindTheFlyingPieceAndThePopupShowsThePiecesPicture) {
    LevelPlay play;
    UserData::SaveRoomData(
        0, R"({"roomId":0,"elementLevels":[0,0],"elementTargetUnlockCount":[1,0]})");
    ASSERT_TRUE(play.Load("room_target")) << play.harness.log().Text();
    auto* node = play.Find("Piece")->GetComponentInChildren<NodeBallController>();
    ASSERT_NE(node, nullptr);
    AnimationPopup* glow = play.ui()->popupGlow.get();
    PopupRoomTargetUnlock* popup = play.ui()->popupRoomTargetUnlock.get();
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(glow->object()->activeSelf());

    ASSERT_TRUE(play.RunUntil([&] { return node->isFlying; }, 3.0f)) << "caught by the win point";
    play.harness.Step(1);
    EXPECT_TRUE(glow->object()->activeSelf()) << "the glow shows behind the flying piece";
    ASSERT_NE(popup->imageTargetPiece.get(), nullptr);
    EXPECT_EQ(popup->imageTargetPiece->sprite.path(), "sprites/balls/ball_ice");

    ASSERT_TRUE(play.RunUntil([&] { return popup->object()->activeSelf(); }, 4.0f));
    EXPECT_FALSE(glow->object()->activeSelf()) << "hidden as the piece reached the room";
}

TEST(RoomPiece, ALostLevelOpensNoPopupAndSavesNothing) {
    LevelPlay play;
    const std::string before =
        R"({"roomId":0,"elementLevels":[0,0],"elementTargetUnlockCount":[1,0]})";
    UserData::SaveRoomData(0, before);
    ASSERT_TRUE(play.Load("room_target")) << play.harness.log().Text();
    play.ui()->isLose = true;  // e.g. a bomb reached the win point
    play.harness.Advance(5.0f);
    EXPECT_FALSE(play.ui()->popupRoomTargetUnlock->object()->activeSelf());
    EXPECT_EQ(UserData::GetRoomData(0), before);
}

}  // namespace
}  // namespace ph
