// The room and its tutorial in the real game, driven through the automation
// protocol: the room feature at level 6 and the first stage of the tutorial
// at home, the levels up to the tutorial's room level, the room piece with
// its free second piece, "Check Room", the second stage at home, an upgrade
// bought with coins; and after a restart the room as it was left.

#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

constexpr const char* kRoomPopup = "CanvasHome/CanvasRoom/Room/PopupRoomTargetUnlock";
constexpr const char* kLevelPopupNo = "CanvasPlay/PopupRoomTargetUnlock/Content/ButtonNo";

class RoomEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    static void Ok(DriverProcess& game, const json& command) {
        json answer = game.Send(command);
        ASSERT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    }
    static void Wait(DriverProcess& game, double seconds) {
        Ok(game, {{"cmd", "wait"}, {"seconds", seconds}});
    }
    static void WaitActive(DriverProcess& game, const std::string& name, double timeout = 15) {
        Ok(game, {{"cmd", "wait_until"}, {"active", name}, {"timeout", timeout}});
    }
    static void Tap(DriverProcess& game, const std::string& name) {
        Ok(game, {{"cmd", "tap"}, {"name", name}});
    }
    // Pulls the pins in order, each after the world has settled.
    static void Pull(DriverProcess& game, std::initializer_list<const char*> pins) {
        for (const char* pin : pins) {
            Ok(game, {{"cmd", "hold"}, {"name", pin}, {"seconds", 0.5}});
            Wait(game, 3);
        }
    }
    // The win popup's next button, once it can be tapped, and the next level.
    static void Next(DriverProcess& game, const std::string& nextLevel) {
        WaitActive(game, "PopupWin");
        Wait(game, 3.5);
        Tap(game, "CanvasPlay/PopupWin/Content/ButtonNext");
        WaitActive(game, nextLevel + "(Clone)", 10);
        Wait(game, 2);  // the new scene's fade has gone
    }
    static json Prefs(DriverProcess& game) { return game.Send({{"cmd", "prefs"}})["prefs"]; }
    static json Get(DriverProcess& game, const std::string& name, const std::string& component,
                    const std::string& field) {
        return game.Send(
            {{"cmd", "get"}, {"name", name}, {"component", component}, {"field", field}})["value"];
    }
    // The tutorial steps reported complete since the last call, from the
    // debug log (each analytics event is logged as it is made).
    static std::vector<std::string> TutorialEvents(DriverProcess& game) {
        std::vector<std::string> names;
        const json answer = game.Send({{"cmd", "log"}});
        for (const json& line : answer["lines"]) {
            const std::string text = line["text"];
            const std::string prefix = "eventname: tutorial_step_";
            if (text.rfind(prefix, 0) != 0) continue;
            names.push_back(text.substr(11, text.find('\n') - 11));
        }
        return names;
    }

    TempDir temp{"pinhaven-e2e-room"};
};

TEST_F(RoomEndToEndTest, TheTutorialLeadsFromTheRoomFeatureToAnUpgradeThatIsKept) {
    {
        DriverProcess game(DataDir());
        // No interstitial between the levels (set before the first one loads).
        Ok(game, {{"cmd", "ads"}, {"interstitial", "nofill"}});
        game.SeenTheStory();
        game.WaitForScene(SceneType::home);
        // Levels 1 to 5 are the level tests' business: start at the room's level.
        Ok(game, {{"cmd", "set_pref"}, {"key", "keyLevel"}, {"value", 6}, {"type", "int"}});
        Ok(game, {{"cmd", "load_scene"}, {"index", SceneType::play}});
        Wait(game, 1.5);
        Pull(game, {"PinLeft", "PinRight"});
        WaitActive(game, "ButtonGo");
        Wait(game, 1);
        Tap(game, "ButtonGo");
        game.WaitForScene(SceneType::home);
        Wait(game, 2);

        // First stage: the room opens by itself; the hand shows the sofa's progress.
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 2);
        WaitActive(game, "TutorialStep2", 1);
        Tap(game, "TapTarget");
        WaitActive(game, kRoomPopup, 1);
        EXPECT_EQ(Get(game, std::string(kRoomPopup) + "/Content/TextPercent", "TextLabel", "text"),
                  "0%");
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 3);
        WaitActive(game, "TutorialStep4", 4);  // 3 s of the hint
        Tap(game, "TapTarget");                // closes the popup
        Wait(game, 0.5);
        Tap(game, "TapTarget");  // closes the room
        Wait(game, 0.5);
        Tap(game, "TapTarget");  // plays
        game.WaitForScene(SceneType::play);
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 7);
        EXPECT_EQ(
            TutorialEvents(game),
            (std::vector<std::string>{"tutorial_step_1_complete", "tutorial_step_2_complete",
                                      "tutorial_step_3_complete", "tutorial_step_4_complete",
                                      "tutorial_step_5_complete", "tutorial_step_6_complete"}));

        // Levels 7 to 9 (8 introduces the skins), then the tutorial's room level.
        WaitActive(game, "level_007(Clone)", 5);
        Wait(game, 2);
        Pull(game, {"PinBomb", "PinIce"});
        Next(game, "level_008");
        Pull(game, {"PinFloor"});
        WaitActive(game, "ButtonContinue");
        Wait(game, 1);
        Tap(game, "ButtonContinue");
        WaitActive(game, "level_009(Clone)", 10);
        Wait(game, 2);
        Pull(game, {"PinLeft"});
        Next(game, "target_001");
        Ok(game, {{"cmd", "hold"}, {"name", "PinFloor"}, {"seconds", 0.5}});

        // The piece flies into the room; the popup counts to 50 % and offers
        // a free piece (the level number is 11 once the piece is caught).
        WaitActive(game, "ButtonFree");
        json prefs = Prefs(game);
        EXPECT_EQ(prefs["keyLevel"], 11);
        EXPECT_EQ(prefs["keyTutorialStep"], 11);
        EXPECT_EQ(prefs["keyDataRoom0"], R"({"roomId":0,"elementLevels":[0,0,0,0,0,0,0,0],)"
                                         R"("elementTargetUnlockCount":[1,0,0,0,0,0,0,0]})");
        Tap(game, "ButtonFree");
        WaitActive(game, kLevelPopupNo, 4);
        EXPECT_EQ(Get(game, std::string(kLevelPopupNo) + "/Text", "TextLabel", "text"),
                  "Check Room");
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 12);
        Tap(game, kLevelPopupNo);
        game.WaitForScene(SceneType::home);
        Wait(game, 2);

        // Second stage: the room is open at once, with the sofa unlocked; the
        // hand shows the rug, and that ends the tutorial.
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 14);
        WaitActive(game, "TutorialStep14", 1);
        Tap(game, "TapTarget");
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 9999);
        Wait(game, 0.5);
        Tap(game, std::string(kRoomPopup) + "/Content/ButtonNo");
        Wait(game, 0.5);

        // An upgrade of the sofa for 100 of the 500 coins.
        EXPECT_EQ(Prefs(game)["keyCoin"], 500);
        Tap(game, "Upgrade0");
        Wait(game, 1);
        prefs = Prefs(game);
        EXPECT_EQ(prefs["keyCoin"], 400);
        EXPECT_EQ(prefs["keyDataRoom0"], R"({"roomId":0,"elementLevels":[1,0,0,0,0,0,0,0],)"
                                         R"("elementTargetUnlockCount":[2,0,0,0,0,0,0,0]})");
        EXPECT_EQ(Get(game, "ElementSofa", "Image", "sprite"), "sprites/room/sofa_1");
        EXPECT_TRUE(game.Quit());
    }
    {
        DriverProcess game(DataDir());
        game.PassAppOpenAd();
        game.WaitForScene(SceneType::home);
        Wait(game, 1.5);
        EXPECT_EQ(Get(game, "ElementSofa", "Image", "sprite"), "sprites/room/sofa_1")
            << "the room as it was left";
        Tap(game, "ButtonRoom");
        Wait(game, 0.5);
        EXPECT_EQ(Get(game, "CanvasHome/CanvasRoom/Room/RoomPanel/Content/Slot0/Upgrade0/TextPrice",
                      "TextLabel", "text"),
                  "150");
        EXPECT_EQ(
            Get(game, "CanvasHome/CanvasRoom/Room/RoomPanel/Content/Slot1/Unlock1/TextUnlocked",
                "TextLabel", "text"),
            "0/3");
        EXPECT_EQ(Prefs(game)["keyTutorialStep"], 9999);
        EXPECT_TRUE(TutorialEvents(game).empty()) << "the finished tutorial stays finished";
        EXPECT_TRUE(game.Quit());
    }
}

}  // namespace
}  // namespace ph::test
