// The click sound of the shipped screens: a button tapped on the home
// screen, in the level's bar and in a result popup plays the sound
// manager's click (effect 0) in the frame of the tap.

#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

constexpr int kClick = 0;

// How many clicks the sound manager played since the last look.
int Clicks(DriverProcess& game) {
    int n = 0;
    const json heard = game.Send({{"cmd", "sounds"}});
    for (const json& e : heard.at("effects")) {
        if (e.at("index").get<int>() == kClick) ++n;
    }
    return n;
}

void Tap(DriverProcess& game, const std::string& name) {
    json tap = game.Send({{"cmd", "tap"}, {"name", name}});
    ASSERT_EQ(tap["ok"], true) << name << ": " << tap.dump();
    ASSERT_FALSE(tap["hit"].is_null()) << name << " is a button of a screen";
}

TEST(ClickSoundEndToEndTest, ButtonsOfHomeTheLevelBarAndAPopupClick) {
    TempDir temp{"pinhaven-e2e-click"};
    DriverProcess game(temp.path() / "data");
    game.SeenTheStory();
    game.WaitForScene(SceneType::home);
    Clicks(game);

    Tap(game, "ButtonPlay");
    EXPECT_EQ(Clicks(game), 1) << "home";
    game.WaitForScene(SceneType::play, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    Clicks(game);

    Tap(game, "ButtonReplay");
    EXPECT_EQ(Clicks(game), 1) << "the level's bar";
    game.Send({{"cmd", "wait"}, {"seconds", 2}});  // the fade, the same level again

    for (const char* pin : {"PinLeft", "PinRight"}) {
        ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", pin}})["ok"], true) << pin;
        game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    }
    json win = game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}});
    ASSERT_EQ(win["ok"], true) << win.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 3.1}});  // the continue control fades in
    Clicks(game);
    Tap(game, "ButtonNext");
    EXPECT_EQ(Clicks(game), 1) << "the win popup";
    EXPECT_TRUE(game.Quit());
}

}  // namespace
}  // namespace ph::test
