// Level 1 played through the real game: from the home screen's play button,
// by pulling its pins as a player does.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

class LevelEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // From the start to the play scene, as a player gets there.
    static void OpenPlay(DriverProcess& game) {
        game.SeenTheStory();
        game.WaitForScene(SceneType::home);
        json tap = game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}});
        ASSERT_EQ(tap["ok"], true) << tap.dump();
        EXPECT_EQ(tap["hit"], "CanvasHome/HomeUI/PlayButtonHolder/ButtonPlay")
            << "nothing covers it";
        // The screen fades to black (0.5 s), then the play scene loads.
        EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], SceneType::home);
        game.WaitForScene(SceneType::play, 2);
        game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    }

    // Pulls the pins in this order, letting each slide out and what it held
    // fall before the next.
    static void PullPins(DriverProcess& game, const std::vector<std::string>& order) {
        for (const std::string& pin : order) {
            json tap = game.Send({{"cmd", "tap"}, {"name", pin}});
            ASSERT_EQ(tap["ok"], true) << pin << ": " << tap.dump();
            EXPECT_TRUE(tap["hit"].is_null()) << pin << " is covered by " << tap["hit"];
            game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
        }
    }

    // The characters' voices heard so far: each clip once per moment (the
    // body and the legs of both characters voice the same line in one frame,
    // and an echo would only play it louder), and `line` among them.
    static void ExpectOneVoicePerMoment(DriverProcess& game, const std::string& line) {
        json sounds = game.Send({{"cmd", "sounds"}});
        ASSERT_EQ(sounds["ok"], true) << sounds.dump();
        std::set<std::pair<std::string, double>> heard;
        int lines = 0;
        for (const json& s : sounds["other"]) {
            if (s["channel"] != "voice") continue;
            const std::string clip = s["clip"];
            lines += clip == line;
            EXPECT_TRUE(heard.insert({clip, s["time"].get<double>()}).second)
                << clip << " started twice at " << s["time"] << ": " << sounds.dump();
        }
        EXPECT_GE(lines, 1) << line << " was not heard: " << sounds.dump();
    }

    static json Level(DriverProcess& game) { return game.Send({{"cmd", "state"}})["level"]; }
    static json StoredLevel(DriverProcess& game) {
        return game.Send({{"cmd", "prefs"}})["prefs"].value("keyLevel", json(1));
    }

    TempDir temp{"pinhaven-e2e-level"};
};

TEST_F(LevelEndToEndTest, PlayOpensLevelOne) {
    DriverProcess game(DataDir());
    OpenPlay(game);
    json level = Level(game);
    ASSERT_TRUE(level.is_object()) << level.dump();
    EXPECT_EQ(level["name"], "level_001(Clone)");
    EXPECT_GT(level["nodeInitTotal"], 0) << "its balls registered";
    EXPECT_EQ(level["nodeTotal"], level["nodeInitTotal"]) << "nothing arrived yet";
    EXPECT_EQ(level["isLose"], false);
    json text = game.Send(
        {{"cmd", "get"}, {"name", "TextLevel"}, {"component", "TextLabel"}, {"field", "text"}});
    EXPECT_EQ(text["value"], "LEVEL 1");
    EXPECT_TRUE(game.Quit());
}

TEST_F(LevelEndToEndTest, TheWinningOrderWinsLevelOneAndTheNextStartIsAtLevelTwo) {
    {
        DriverProcess game(DataDir());
        OpenPlay(game);
        PullPins(game, {"PinLeft", "PinRight"});
        json win = game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}});
        ASSERT_EQ(win["ok"], true) << win.dump() << "\n" << Level(game).dump();
        json state = game.Send({{"cmd", "state"}});
        EXPECT_EQ(state["popups"], json::array({"PopupWin"}));
        EXPECT_EQ(state["level"]["isExecutedActionWin"], true);
        EXPECT_EQ(state["level"]["isLose"], false);
        EXPECT_GE(
            state["level"]["nodeInitTotal"].get<int>() - state["level"]["nodeTotal"].get<int>(),
            state["level"]["nodeTotalWin"].get<int>())
            << "enough arrived";
        EXPECT_EQ(StoredLevel(game), 2) << "the level advances the moment the win is certain";
        ExpectOneVoicePerMoment(game, "sounds/sfx/win");
        EXPECT_TRUE(game.Quit());
    }
    DriverProcess again(DataDir());
    EXPECT_EQ(StoredLevel(again), 2);
    again.PassAppOpenAd();
    OpenPlay(again);
    json text = again.Send(
        {{"cmd", "get"}, {"name", "TextLevel"}, {"component", "TextLabel"}, {"field", "text"}});
    EXPECT_EQ(text["value"], "LEVEL 2");
    EXPECT_TRUE(again.Quit());
}

// The first level has no losing order (every ball it holds is a good one),
// so this plays a level 1 whose right-hand balls are poison, which the gate
// in front of the characters refuses.
TEST_F(LevelEndToEndTest, ALosingOrderShowsTheLosePopupAndKeepsLevelOne) {
    const std::vector<std::string> poisoned = {
        "--assets", (FixturesRoot() / "automation" / "losing_level").string()};
    {
        DriverProcess game(DataDir(), poisoned);
        OpenPlay(game);
        PullPins(game, {"PinRight"});
        json lose = game.Send({{"cmd", "wait_until"}, {"active", "PopupLose"}, {"timeout", 10}});
        ASSERT_EQ(lose["ok"], true) << lose.dump() << "\n" << Level(game).dump();
        json state = game.Send({{"cmd", "state"}});
        EXPECT_EQ(state["popups"], json::array({"PopupLose"}));
        EXPECT_EQ(state["level"]["isLose"], true);
        EXPECT_EQ(state["level"]["isExecutedActionWin"], false);

        // The popup covers the level: the other pin cannot be pulled now.
        json covered = game.Send({{"cmd", "tap"}, {"name", "PinLeft"}});
        EXPECT_FALSE(covered["hit"].is_null()) << covered.dump();
        game.Send({{"cmd", "wait"}, {"seconds", 3}});
        EXPECT_EQ(Level(game)["isExecutedActionWin"], false);
        EXPECT_EQ(StoredLevel(game), 1);
        ExpectOneVoicePerMoment(game, "sounds/sfx/lose");
        EXPECT_TRUE(game.Quit());
    }
    DriverProcess again(DataDir(), poisoned);
    EXPECT_EQ(StoredLevel(again), 1);
    EXPECT_TRUE(again.Quit());
}

}  // namespace
}  // namespace ph::test
