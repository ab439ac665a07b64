// The result popups played through the real game: a win paid and continued
// to the next level, and a loss skipped by watching the rewarded ad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// Plays a level in a game process of its own, by JSON commands, through to its result popup and on
// into level 2. Both tests go through OpenPlay and PullPins, wait for the popup and compare the
// time in that answer with the time of its pop sound. The pins pulled, and for the loss another
// asset folder, decide the outcome. Progress is judged by the stored preferences as well as by the
// level on screen. Reading the sounds uses them up, so the order of the PopHeardAt calls matters.
class ResultPopupsEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    static void OpenPlay(DriverProcess& game) {
        // Marked before home is up, because home hands a player who has not seen the story over to
        // it in its first frame.
        game.SeenTheStory();
        game.WaitForScene(SceneType::home);
        json tap = game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}});
        ASSERT_EQ(tap["ok"], true) << tap.dump();
        game.WaitForScene(SceneType::play, 2);
        game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    }
    static void PullPins(DriverProcess& game, const std::vector<std::string>& order) {
        for (const std::string& pin : order) {
            json tap = game.Send({{"cmd", "tap"}, {"name", pin}});
            ASSERT_EQ(tap["ok"], true) << pin << ": " << tap.dump();
            game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
        }
    }
    static json Pref(DriverProcess& game, const char* key, json missing) {
        // value() gives the fallback when the key is not stored, as with the coins of a fresh
        // install: their 300 is a default without a key.
        return game.Send({{"cmd", "prefs"}})["prefs"].value(key, missing);
    }
    static json LevelText(DriverProcess& game) {
        return game.Send({{"cmd", "get"},
                          {"name", "TextLevel"},
                          {"component", "TextLabel"},
                          {"field", "text"}})["value"];
    }
    // When the popup's pop was heard since the last look (effects channel,
    // outside the sound manager's lists); -1 when it was not.
    static double PopHeardAt(DriverProcess& game) {
        const json heard = game.Send({{"cmd", "sounds"}});
        for (const json& e : heard.at("other")) {
            if (e.at("clip") == "sounds/sfx/pop" && e.at("channel") == "effect")
                return e.at("time").get<double>();
        }
        return -1.0;
    }
    static json LevelName(DriverProcess& game) {
        // Without a level object the result is a null json, which equals no level name, so the
        // caller's comparison fails.
        json level = game.Send({{"cmd", "state"}})["level"];
        return level.is_object() ? level["name"] : json();
    }

    TempDir temp{"pinhaven-e2e-popups"};
};

TEST_F(ResultPopupsEndToEndTest, AWinPaysTheCoinsAndContinueOpensTheNextLevel) {
    DriverProcess game(DataDir());
    OpenPlay(game);
    const int coins = Pref(game, "keyCoin", 300).get<int>();
    PullPins(game, {"PinLeft", "PinRight"});
    // The result is dropped: this call uses up the sounds heard so far, so that the next one finds
    // the popup's own pop.
    PopHeardAt(game);
    json win = game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}});
    ASSERT_EQ(win["ok"], true) << win.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 3.1}});  // the continue control fades in
    // A pop at 0.26 to 0.34 s after the popup became active passes. If none was heard, -1 makes
    // the difference negative and the check fails.
    EXPECT_NEAR(PopHeardAt(game) - win["time"].get<double>(), 0.3, 0.04) << "the popup pops";
    // The seasonal event is on in the shipped configuration: three pumpkins.
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "PumpkinReward"}})["active"], true);
    EXPECT_EQ(Pref(game, "keyPumpkin", 0), 3);
    json tap = game.Send({{"cmd", "tap"}, {"name", "ButtonNext"}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    EXPECT_EQ(tap["hit"], "CanvasPlay/PopupWin/Content/ButtonNext") << tap.dump();
    // The payment is stored at the tap, before the coins fly: 300 + 100 = 400. With a fallback of
    // 0, a balance that was never stored fails here.
    EXPECT_EQ(Pref(game, "keyCoin", 0), coins + 100);
    game.Send({{"cmd", "wait"}, {"seconds", 4}});  // the coins fly, the fade, the load
    EXPECT_EQ(LevelName(game), "level_002(Clone)");
    EXPECT_EQ(LevelText(game), "LEVEL 2");
    EXPECT_EQ(Pref(game, "keyLevel", 1), 2);
    EXPECT_EQ(Pref(game, "keyCoin", 0), coins + 100) << "paid once";
    EXPECT_TRUE(game.Quit());
}

TEST_F(ResultPopupsEndToEndTest, ALossSkippedByTheRewardedAdOpensTheNextLevel) {
    DriverProcess game(DataDir(),
                       {"--assets", (FixturesRoot() / "automation" / "losing_level").string()});
    OpenPlay(game);
    PullPins(game, {"PinRight"});
    PopHeardAt(game);
    json lose = game.Send({{"cmd", "wait_until"}, {"active", "PopupLose"}, {"timeout", 10}});
    ASSERT_EQ(lose["ok"], true) << lose.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_NEAR(PopHeardAt(game) - lose["time"].get<double>(), 0.3, 0.04) << "the popup pops";
    json tap = game.Send({{"cmd", "tap"}, {"name", "ButtonSkip"}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    // The rewarded ad plays its countdown, then grants the skip.
    bool skipped = false;
    // Up to 40 s of game time in steps of one second, ending as soon as level 2 is stored. A
    // missing key counts as level 1, so it keeps the loop waiting.
    for (int i = 0; i < 40 && !skipped; ++i) {
        game.Send({{"cmd", "wait"}, {"seconds", 1}});
        skipped = Pref(game, "keyLevel", 1) == 2;
    }
    ASSERT_TRUE(skipped);
    // The ad is closed after the skip has been granted, and the answer names the placement it was
    // shown for.
    json closed = game.Send({{"cmd", "ad_close"}});
    EXPECT_EQ(closed["placement"], "popup_lose_skip") << closed.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 2}});
    EXPECT_EQ(LevelName(game), "level_002(Clone)");
    EXPECT_EQ(LevelText(game), "LEVEL 2");
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
