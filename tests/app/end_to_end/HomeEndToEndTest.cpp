// The home screen of the real game, driven through the automation protocol:
// what a fresh install shows, and what it shows after the first level.

#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// gtest builds a new fixture, and with it a new TempDir, for each test, so no progress carries
// over from one to the next. The game is a local of the test body and ends before `temp` is
// destroyed.
class HomeEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // The value is returned as JSON, so a label that was not found gives null, which equals no
    // expected text, and the comparison fails without throwing.
    static json Text(DriverProcess& game, const std::string& name) {
        return game.Send({{"cmd", "get"},
                          {"name", name},
                          {"component", "TextLabel"},
                          {"field", "text"}})["value"];
    }
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at its later
    // checks as well.
    static void Tap(DriverProcess& game, const std::string& name) {
        json tap = game.Send({{"cmd", "tap"}, {"name", name}});
        ASSERT_EQ(tap["ok"], true) << name << ": " << tap.dump();
    }

    TempDir temp{"pinhaven-e2e-home"};
};

TEST_F(HomeEndToEndTest, AFreshInstallShowsItsStartingCoinsAndLevelOne) {
    DriverProcess game(DataDir());
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(Text(game, "CanvasHome/HomeUI/TopBar/CoinBar/TextCoin"), "300");
    EXPECT_EQ(Text(game, "CanvasHome/HomeUI/TextLevel"), "LEVEL 1");
    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array()) << "no popup on a first visit";
    EXPECT_TRUE(game.Quit());
}

TEST_F(HomeEndToEndTest, AfterWinningLevelOneHomeShowsLevelTwoAndTheCoinsPaid) {
    DriverProcess game(DataDir());
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    Tap(game, "ButtonPlay");
    game.WaitForScene(SceneType::play, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    // Left before right is the winning order of level 1. The pause lets each pin slide out and its
    // balls fall before the next pull.
    for (const char* pin : {"PinLeft", "PinRight"}) {
        Tap(game, pin);
        game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    }
    // The balls take a varying time to arrive, so this waits for the popup itself, for at most 10
    // seconds.
    json win = game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}});
    ASSERT_EQ(win["ok"], true) << win.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 3.1}});  // the continue control fades in
    Tap(game, "ButtonNext");
    game.Send({{"cmd", "wait"}, {"seconds", 4}});  // the coins fly, level 2 loads
    // The interstitial after the win may be up (when its interval has passed).
    game.Send({{"cmd", "ad_close"}});
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    Tap(game, "ButtonBack");
    game.WaitForScene(SceneType::home, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    // The 300 coins of a fresh install plus 100 for the win.
    EXPECT_EQ(Text(game, "CanvasHome/HomeUI/TopBar/CoinBar/TextCoin"), "400");
    EXPECT_EQ(Text(game, "CanvasHome/HomeUI/TextLevel"), "LEVEL 2");
    EXPECT_EQ(game.Send({{"cmd", "state"}})["popups"], json::array())
        << "no rating prompt at level 2";
    EXPECT_TRUE(game.Quit());
}

TEST_F(HomeEndToEndTest, ARatingFromTheSettingsAsksTheStoreForItsReview) {
    DriverProcess game(DataDir());
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    Tap(game, "ButtonSetting");
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    Tap(game, "ButtonRateUs");
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    Tap(game, "Star5");
    Tap(game, "ButtonRateOk");
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    json review = game.Send({{"cmd", "review"}});
    ASSERT_EQ(review["ok"], true) << review.dump();
    // The sizes are asserted before any element is read, because indexing a non-const JSON array
    // past its end adds nulls to it instead of failing.
    ASSERT_EQ(review["requests"].size(), 1u) << review.dump();
    ASSERT_EQ(review["launches"].size(), 1u) << review.dump();
    EXPECT_EQ(review["launches"][0]["error"], "NoError");
    // The launch must carry the very info that the request returned, which ties the two steps
    // together.
    EXPECT_EQ(review["launches"][0]["info"], review["requests"][0]["info"]);
    EXPECT_EQ(game.Send({{"cmd", "prefs"}})["prefs"]["keyIsUserRateSubmitted"], 1);
    EXPECT_TRUE(game.Quit());
}

TEST_F(HomeEndToEndTest, TheEventEntryFollowsTheRemoteSwitch) {
    DriverProcess game(DataDir());
    // The value is put on the server before home is reached, so that the game's own fetch finds
    // it.
    json server =
        game.Send({{"cmd", "remote_server"}, {"key", "event_halloween_enable"}, {"value", "2"}});
    ASSERT_EQ(server["ok"], true) << server.dump();
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    json applied;
    // The config arrives some frames later, so it is polled up to 50 times with 0.1 s between,
    // about 5 seconds of play. "ok" is tested first because reading an int from a missing
    // "applied" would throw.
    for (int i = 0; i < 50; ++i) {
        applied = game.Send({{"cmd", "remote_config"}});
        if (applied["ok"] == true && applied["applied"].get<int>() > 0) break;
        game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    ASSERT_EQ(applied["isEnableHalloween"], false) << applied.dump();
    game.Send({{"cmd", "load_scene"}, {"index", SceneType::home}});  // the next home visit
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    // An answer without "active" gives null, which is not equal to false, so the entry has to be
    // reported as inactive for this to pass.
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "EntryHalloween"}})["active"], false);
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
