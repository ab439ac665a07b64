// The story played through the real game: a fresh install's opening story
// with its two story maps, and a finish scene between two levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// Each test drives a real game process whose data folder is new to that test, so no save,
// preference or story progress passes from one test to the other.
class StoryEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // Taps the pins by object name in the given order and waits 1.5 seconds after each, so the
    // level can react before the next pin goes. The ASSERT returns from this helper only: after a
    // failed tap the remaining pins are skipped, but the calling test runs on to its next check.
    static void PullPins(DriverProcess& game, const std::vector<std::string>& order) {
        for (const std::string& pin : order) {
            json tap = game.Send({{"cmd", "tap"}, {"name", pin}});
            ASSERT_EQ(tap["ok"], true) << pin << ": " << tap.dump();
            game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
        }
    }
    // Gives a null json when the state holds no level object, so a comparison with a level name
    // fails as an ordinary expectation.
    static json LevelName(DriverProcess& game) {
        json level = game.Send({{"cmd", "state"}})["level"];
        return level.is_object() ? level["name"] : json();
    }
    static bool Logged(const json& events, const std::string& name) {
        for (const json& e : events["analytics"]) {
            if (e["name"] == name) return true;
        }
        return false;
    }

    // Held by the fixture rather than the test body, so it outlives the DriverProcess that each
    // test creates as a local.
    TempDir temp{"pinhaven-e2e-story"};
};

TEST_F(StoryEndToEndTest, AFreshInstallPlaysTheWholeStoryThenHomeAndLevelOne) {
    DriverProcess game(DataDir());
    game.WaitForScene(SceneType::cutscene);
    // Story scene 0 (three shots), then the chase.
    game.WaitForScene(SceneType::play, 25);
    // The scene type can be reported before the level is ready to be named, so the level gets half
    // a second first.
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(LevelName(game), "map_cutscene_1(Clone)");
    PullPins(game, {"PinRamp", "PinTop"});
    game.WaitForScene(SceneType::cutscene, 10);
    // Story scene 1 (the street, the court), then the judged court.
    game.WaitForScene(SceneType::play, 20);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(LevelName(game), "map_story_court(Clone)");
    PullPins(game, {"PinRamp", "PinFamily"});
    game.WaitForScene(SceneType::cutscene, 10);
    // Read while the third cutscene is on screen: both earlier story scenes have ended by then, so
    // their five steps must be logged. Step 3_1 belongs to the scene still playing and is looked
    // for only after the next play scene opens.
    json events = game.Send({{"cmd", "events"}});
    for (const char* step : {"0_1", "0_2", "0_3", "1_1", "1_2"}) {
        EXPECT_TRUE(Logged(events, std::string("cutscene_") + step + "_complete")) << step;
    }
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "court_fail"}})["active"], false)
        << "the court was won";
    // The verdict and home again, then the regular levels.
    game.WaitForScene(SceneType::play, 30);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(LevelName(game), "level_001(Clone)");
    json prefs = game.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["keyIsCutSceneCompleted"], 1);
    // A missing keyLevel counts as 1, so the check holds whether the game has written the first
    // level or never stored one.
    EXPECT_EQ(prefs.value("keyLevel", json(1)), 1) << "story maps never advance the level";
    events = game.Send({{"cmd", "events"}});
    EXPECT_TRUE(Logged(events, "cutscene_3_1_complete"));

    // Home stays home now, and its play button opens level 1.
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ButtonBack"}})["ok"], true);
    game.WaitForScene(SceneType::home, 2);
    // Reaching home once is not enough, since a fresh install goes from start-up into the story by
    // itself. The extra second would show the game leaving home again.
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], SceneType::home);
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}})["ok"], true);
    game.WaitForScene(SceneType::play, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(LevelName(game), "level_001(Clone)");
    EXPECT_TRUE(game.Quit());
}

TEST_F(StoryEndToEndTest, WinningLevelTwelvePlaysItsFinishSceneThenLevelThirteen) {
    DriverProcess game(DataDir());
    // Must come before the wait for home, because without it a new data folder leads to the
    // opening cutscene, as the test above shows. The level is then set before the play button is
    // tapped, so that the tap opens level 12.
    game.SeenTheStory();
    game.Send({{"cmd", "set_pref"}, {"key", "keyLevel"}, {"value", 12}});
    game.WaitForScene(SceneType::home);
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}})["ok"], true);
    game.WaitForScene(SceneType::play, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    ASSERT_EQ(LevelName(game), "level_012(Clone)");
    PullPins(game, {"PinWater", "PinLeft"});
    // Waits for the popup instead of a fixed time, as the moment of winning depends on how the
    // level plays out after the last pin. The assertion stops the test here if the win never
    // comes.
    json win = game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}});
    ASSERT_EQ(win["ok"], true) << win.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 3.1}});  // the continue control fades in
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ButtonNext"}})["ok"], true);
    game.WaitForScene(SceneType::finishscene, 5);
    // Looks for the picnic almost at once, because the finish scene also plays a balloon part and
    // the picnic need not stay active until the end.
    game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    json picnic = game.Send({{"cmd", "find"}, {"name", "finish_picnic(Clone)"}});
    EXPECT_EQ(picnic["active"], true) << picnic.dump();
    game.WaitForScene(SceneType::play, 20);
    json events = game.Send({{"cmd", "events"}});
    // The name joins the prefix cutscene_finish to the part's own name, finish_picnic, which is
    // why finish appears twice.
    EXPECT_TRUE(Logged(events, "cutscene_finishfinish_picnic_complete"));
    EXPECT_TRUE(Logged(events, "cutscene_finishfinish_balloon_complete"));
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    // The finish scene leads straight into play without a visit to home, and the win has already
    // moved the level from 12 to 13.
    EXPECT_EQ(LevelName(game), "level_013(Clone)");
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
