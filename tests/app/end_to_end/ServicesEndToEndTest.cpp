// The remote configuration, the app-open ad and the connectivity check in the
// real game, driven through the automation protocol.

#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// Checks start-up services in a running game: the app-open ad on a second launch, and the popup
// that blocks the home screen when the network is down. The ad test runs two processes over one
// data folder, since the launch count has to carry over. The connectivity test sets a value on the
// remote server, waits with WaitUntilApplied until it counts, and then switches the network off
// and on. Both read the "hit" of a tap to learn which object really received it.
class ServicesEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // Runs frames until the remote configuration has applied its values.
    static json WaitUntilApplied(DriverProcess& game) {
        // Asks up to 50 times, 0.1 s apart, so about five seconds of game time. An answer with
        // zero applied values means that the fetch has not come through yet.
        for (int i = 0; i < 50; ++i) {
            json applied = game.Send({{"cmd", "remote_config"}});
            if (applied["ok"] == true && applied["applied"].get<int>() > 0) return applied;
            game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
        }
        // ASSERT macros need a function that returns void, so the failure is recorded here and a
        // null json returned, in which the caller's check of the flag fails too.
        ADD_FAILURE() << "the remote values were never applied";
        return nullptr;
    }

    TempDir temp{"pinhaven-e2e-services"};
};

TEST_F(ServicesEndToEndTest, TheSecondLaunchShowsTheAppOpenAdBeforeHomeAndClosingItReachesHome) {
    {
        // The block ends the first process object before the second launch opens the same data
        // folder.
        DriverProcess first(DataDir());
        first.WaitForScene(SceneType::home);
        EXPECT_EQ(first.Send({{"cmd", "app_open_ad"}})["shows"], 0) << "never on the first launch";
        EXPECT_TRUE(first.Quit());
    }
    DriverProcess game(DataDir());
    // Home cannot be awaited here, as the ad holds the game on the splash until it is closed.
    json shown = game.Send({{"cmd", "wait_until"}, {"active", "LocalAppOpenAd"}, {"timeout", 6}});
    ASSERT_EQ(shown["ok"], true) << shown.dump() << game.Stderr();
    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["scene"], SceneType::splash) << "the ad comes before the home screen";
    json percent = game.Send(
        {{"cmd", "get"}, {"name", "TextPercent"}, {"component", "TextLabel"}, {"field", "text"}});
    EXPECT_EQ(percent["value"], "Loading... 99%");

    // The player waits for the close button and taps it.
    json closable = game.Send(
        {{"cmd", "wait_until"}, {"active", "LocalAppOpenAd/CloseButton"}, {"timeout", 5}});
    ASSERT_EQ(closable["ok"], true) << closable.dump();
    EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], SceneType::splash) << "still held by the ad";
    json tap = game.Send({{"cmd", "tap"}, {"name", "LocalAppOpenAd/CloseButton"}});
    EXPECT_EQ(tap["hit"], "LocalAppOpenAd/CloseButton") << tap.dump();
    game.WaitForScene(SceneType::home, 1);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "ButtonPlay"}})["active"], true);

    json prefs = game.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Amount_Open"], 2);
    // Without this flag the test would pass when no event matches, because the loop would then
    // check nothing.
    bool impression = false;
    json events = game.Send({{"cmd", "events"}});
    for (const json& e : events["analytics"]) {
        // The parameters are read by position, as pairs of name and value. The event's name is
        // tested first, so these positions are read for ad impressions alone.
        if (e["name"] != "ad_impression" || e["params"][3][1] != "AOA") continue;
        impression = true;
        EXPECT_DOUBLE_EQ(e["params"][4][1].get<double>(), 0.015) << e.dump();
    }
    EXPECT_TRUE(impression) << "the app-open impression is reported";
    EXPECT_TRUE(game.Quit());
}

TEST_F(ServicesEndToEndTest, WithTheCheckOnAndNoNetworkThePopupBlocksPlayUntilTheNetworkIsBack) {
    DriverProcess game(DataDir());
    // Sent as the first command, before any frame has run.
    json server =
        game.Send({{"cmd", "remote_server"}, {"key", "enable_check_internet"}, {"value", "1"}});
    ASSERT_EQ(server["ok"], true) << server.dump();
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    json applied = WaitUntilApplied(game);
    ASSERT_EQ(applied["isEnableCheckInternet"], true) << applied.dump();

    EXPECT_EQ(game.Send({{"cmd", "network"}, {"mode", "offline"}})["reachable"], false);
    game.Send({{"cmd", "load_scene"}, {"index", SceneType::home}});  // the home screen starts again
    // The scene was home already, so its number could not show that the reload is done; half a
    // second of frames is run instead.
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "PopupNoInternet"}})["active"], true);

    // The tap is aimed at the play button but lands on the popup's background, which lies over it.
    json play = game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}});
    EXPECT_EQ(play["hit"], "CanvasInternet/InternetChecker/PopupNoInternet/Background")
        << play.dump();
    // Gives a scene change time to happen, so that still being at home means the tap was really
    // blocked.
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], SceneType::home);

    // Retry with the network still down: the screen loads again, the popup with it.
    game.Send({{"cmd", "tap"}, {"name", "ButtonRetry"}});
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "PopupNoInternet"}})["active"], true);

    game.Send({{"cmd", "network"}, {"mode", "online"}});
    game.Send({{"cmd", "tap"}, {"name", "ButtonRetry"}});
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "PopupNoInternet"}})["active"], false);
    json again = game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}});
    // The same tap as before now reaches the button itself, since the popup no longer covers it.
    EXPECT_EQ(again["hit"], "CanvasHome/HomeUI/PlayButtonHolder/ButtonPlay") << again.dump();
    game.WaitForScene(SceneType::play, 2);
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
