// The wardrobe and the daily check-in of the real game, driven through the
// automation protocol as a player would use them.

#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// Uses the skin popup and the daily check-in through taps, and compares the stored preferences
// with what the screen shows. The hat test prepares a rich player by writing preferences, buys a
// hat and follows it into the level. The daily test fixes the game's date at launch and moves it
// on by a day while the game runs. Fixed waits after the taps let the popups and rewards finish
// before anything is read.
constexpr const char* kGrid = "CanvasHome/PopupSkin/Content/GridHolder/Grid/";

class SkinsEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    // A failed ASSERT_EQ leaves this helper, not the test that called it; the message names the
    // object that could not be tapped.
    static void Tap(DriverProcess& game, const std::string& name) {
        json tap = game.Send({{"cmd", "tap"}, {"name", name}});
        ASSERT_EQ(tap["ok"], true) << name << ": " << tap.dump();
    }
    static void Wait(DriverProcess& game, double seconds) {
        game.Send({{"cmd", "wait"}, {"seconds", seconds}});
    }
    static json Prefs(DriverProcess& game) { return game.Send({{"cmd", "prefs"}})["prefs"]; }
    static json Get(DriverProcess& game, const std::string& name, const std::string& component,
                    const std::string& field) {
        return game.Send(
            {{"cmd", "get"}, {"name", name}, {"component", component}, {"field", field}})["value"];
    }

    // A new fixture object is made for each test, so each starts from its own data folder, with no
    // coins or claims left by the other.
    TempDir temp{"pinhaven-e2e-skins"};
};

TEST_F(SkinsEndToEndTest, AHatBoughtWithCoinsInTheSkinPopupIsWornInTheNextLevel) {
    DriverProcess game(DataDir());
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    // A player past the skin feature level, with coins to spend.
    game.Send({{"cmd", "set_pref"}, {"key", "keyIsFeatureUnlockedSkin"}, {"value", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 1000}});
    // Home is loaded again so that the screen starts with the preferences just written.
    game.Send({{"cmd", "load_scene"}, {"index", SceneType::home}});
    Wait(game, 1.2);
    Tap(game, "ButtonSkin");
    Wait(game, 1);
    Tap(game, "TabHat");
    Wait(game, 0.8);
    // The mother's hat 1, 300 coins, sits on the second button.
    ASSERT_EQ(Get(game, std::string(kGrid) + "ButtonSkin1/BuyView/ButtonBuy/TextPrice", "TextLabel",
                  "text"),
              "300");
    Tap(game, std::string(kGrid) + "ButtonSkin1/BuyView/ButtonBuy");
    Wait(game, 0.5);
    json prefs = Prefs(game);
    // 1000 - 300 = 700, which rests on the price asserted above.
    EXPECT_EQ(prefs["keyCoin"], 700);
    EXPECT_EQ(prefs["mother_hatkeynameDataIsItemUnlocked1"], 1);
    // Buying also selects the hat: no further tap is made before the level shows it.
    EXPECT_EQ(prefs["mother_0keyDataSelectedItem"], 1);
    EXPECT_EQ(Get(game, "CanvasHome/PopupSkin/Content/CoinBar/TextCoin", "TextLabel", "text"),
              "700");
    Tap(game, "ButtonCloseSkin");
    Wait(game, 0.6);

    Tap(game, "ButtonPlay");
    game.WaitForScene(SceneType::play, 2);
    Wait(game, 0.5);
    json hat = game.Send({{"cmd", "find"}, {"name", "level_001(Clone)/Mother/Body/HatSlot/Hat"}});
    ASSERT_EQ(hat["found"], true) << hat.dump();
    EXPECT_EQ(hat["active"], true) << "the mother wears a hat";
    // The sprite's number matches the item bought, hat 1, so another hat would fail even though a
    // hat is worn.
    EXPECT_EQ(Get(game, "level_001(Clone)/Mother/Body/HatSlot/Hat", "SpriteRenderer", "sprite"),
              "sprites/characters/mother/hat_1");
    EXPECT_TRUE(game.Quit());
}

TEST_F(SkinsEndToEndTest, TodaysRewardAndTomorrowsAreClaimedOneAfterTheOther) {
    DriverProcess game(DataDir(), {"--date", "2026-03-01"});
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    Wait(game, 1);
    Tap(game, "ButtonDaily");
    Wait(game, 0.8);
    Tap(game, "ButtonClaim");
    Wait(game, 3);
    // The answer is not checked, because there may be no ad to close.
    game.Send({{"cmd", "ad_close"}});  // the interstitial after a claim, when its time has come
    Wait(game, 0.5);
    json prefs = Prefs(game);
    EXPECT_EQ(prefs["keyUserActiveDay"], 1);
    EXPECT_EQ(prefs["keynameDataDayClaimed0"], 1);
    // The default balance of 300 and the first day's 100 make 400.
    EXPECT_EQ(prefs["keyCoin"], 400);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "RedNotiDaily"}})["active"], false);

    // The day changes without a restart, so the popup has to notice the new date when it is opened
    // again.
    game.Send({{"cmd", "set_date"}, {"date", "2026-03-02"}});
    Tap(game, "ButtonDaily");
    Wait(game, 0.8);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "ButtonClaim"}})["active"], true);
    Tap(game, "ButtonClaim");
    Wait(game, 3);
    game.Send({{"cmd", "ad_close"}});
    Wait(game, 0.5);
    prefs = Prefs(game);
    // The day count runs one ahead of the claim keys, which start at 0: after the second claim it
    // is 2, and the key ending in 1 is set.
    EXPECT_EQ(prefs["keyUserActiveDay"], 2);
    EXPECT_EQ(prefs["keynameDataDayClaimed1"], 1);
    EXPECT_EQ(prefs["keyCoin"], 550) << "day 2 pays 150";
    // Year, month and day are joined without leading zeros: 2026, 3 and 2 give "202632".
    EXPECT_EQ(prefs["keyDateActive"], "202632");
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
