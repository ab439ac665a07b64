// The level screen's hint through the real game: after the rewarded ad a hand
// points at the next pin of the level's proven winning order, and once the
// pulls follow no winning order the hint offers the replay instead.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

class HintEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // Level 12 (level_012): its one winning order is PinWater, then PinLeft.
    static void OpenLevelTwelve(DriverProcess& game) {
        game.SeenTheStory();
        game.WaitForScene(SceneType::home);
        game.Send({{"cmd", "set_pref"}, {"key", "keyLevel"}, {"value", 12}, {"type", "int"}});
        game.Send({{"cmd", "load_scene"}, {"index", SceneType::play}});
        // The rewarded ad loads in the first seconds of play.
        game.Send({{"cmd", "wait"}, {"seconds", 5}});
        game.Send({{"cmd", "events"}});  // only what follows counts
    }
    // Taps the hint and waits for the rewarded ad to grant it; the analytics
    // events it logged.
    static json WatchHint(DriverProcess& game) {
        json tap = game.Send({{"cmd", "tap"}, {"name", "ButtonHint"}});
        EXPECT_EQ(tap["ok"], true) << tap.dump();
        json events = json::array();
        bool granted = false;
        for (int i = 0; i < 40 && !granted; ++i) {
            game.Send({{"cmd", "wait"}, {"seconds", 1}});
            const json answer = game.Send({{"cmd", "events"}});
            for (const json& e : answer.value("analytics", json::array())) {
                events.push_back(e);
                const std::string name = e.value("name", "");
                granted = granted || name == "hint_show" || name == "hint_replay_offer";
            }
        }
        EXPECT_TRUE(granted) << events.dump();
        json closed = game.Send({{"cmd", "ad_close"}});
        EXPECT_EQ(closed["placement"], "level_hint") << closed.dump();
        game.Send({{"cmd", "wait"}, {"seconds", 0.3}});
        return events;
    }
    static bool Logged(const json& events, const std::string& name, const std::string& param,
                       const std::string& value) {
        for (const json& e : events) {
            if (e.value("name", "") != name) continue;
            for (const json& p : e["params"])
                if (p[0] == param && p[1] == value) return true;
        }
        return false;
    }
    // The hand is over the named pin: close above its middle.
    static void ExpectHandOver(DriverProcess& game, const std::string& pin) {
        json hand = game.Send({{"cmd", "find"}, {"name", "HintHand(Clone)"}});
        ASSERT_EQ(hand["found"], true) << hand.dump();
        json target = game.Send({{"cmd", "find"}, {"name", pin}});
        ASSERT_EQ(target["found"], true);
        EXPECT_LT(
            std::fabs(hand["position"][0].get<double>() - target["position"][0].get<double>()), 1.6)
            << hand.dump() << target.dump();
        const double above =
            hand["position"][1].get<double>() - target["position"][1].get<double>();
        EXPECT_GT(above, 0.0);
        EXPECT_LT(above, 0.6);
    }

    TempDir temp{"pinhaven-e2e-hint"};
};

TEST_F(HintEndToEndTest, TheHandPointsAlongTheWinningOrderPullAfterPull) {
    DriverProcess game(DataDir());
    OpenLevelTwelve(game);
    json events = WatchHint(game);
    EXPECT_TRUE(Logged(events, "hint_btn_interact", "level", "12")) << events.dump();
    EXPECT_TRUE(Logged(events, "hint_show", "pin", "PinWater")) << events.dump();
    ExpectHandOver(game, "PinWater");

    game.Send({{"cmd", "tap"}, {"name", "PinWater"}});
    game.Send({{"cmd", "wait"}, {"seconds", 2}});
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "HintHand(Clone)"}})["found"], false)
        << "the hand goes with the pull";
    events = WatchHint(game);
    EXPECT_TRUE(Logged(events, "hint_show", "pin", "PinLeft")) << events.dump();
    ExpectHandOver(game, "PinLeft");
    EXPECT_TRUE(game.Quit());
}

TEST_F(HintEndToEndTest, PullsThatLeaveNoWinningOrderGetTheReplayInstead) {
    DriverProcess game(DataDir());
    OpenLevelTwelve(game);
    game.Send({{"cmd", "tap"}, {"name", "PinRight"}});
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    json events = WatchHint(game);
    EXPECT_TRUE(Logged(events, "hint_replay_offer", "level", "12")) << events.dump();
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "HintHand(Clone)"}})["found"], false);
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
