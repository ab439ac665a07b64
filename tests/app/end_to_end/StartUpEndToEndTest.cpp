// The real game, started as a player starts it, driven through the
// automation protocol.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "DriverProcess.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

using nlohmann::json;

// Everything a fresh install's store holds once the home screen is up, and
// nothing else: the launch count, the first-open event's mark, the app-open
// ad's launch count, the remote configuration's cache of what the fetch
// served (nothing, from an empty local server file) and the room's record. Every other value of
// the player's progress, settings and services is read from its default,
// with no key stored.
const std::map<std::string, json>& FreshInstallStore() {
    static const std::map<std::string, json> values = {
        {"keyUserSession", 1},  // this very launch
        {"keyPlayedGame", 1},   // "campaign_first_open" has been logged
        {"Amount_Open", 1},     // launches counted for the app-open ad
        {"AOA_enable", ""},
        {"AOA_start_session", ""},
        {"capping_aoa_from_inter", ""},
        {"enable_check_internet", ""},
        {"event_halloween_enable", ""},
        {"interval_between_two_inter", ""},
        // the room's record, stored with its defaults when the room is first shown
        {"keyDataRoom0",
         R"({"roomId":0,"elementLevels":[0,0,0,0,0,0,0,0],"elementTargetUnlockCount":[0,0,0,0,0,0,0,0]})"},
    };
    return values;
}

class StartUpEndToEndTest : public ::testing::Test {
  protected:
    std::filesystem::path DataDir() const { return temp.path() / "data"; }

    TempDir temp{"pinhaven-e2e"};
};

TEST_F(StartUpEndToEndTest,
       AFreshInstallShowsTheSplashThenPassesTheLoadingBarToHomeWhichStartsTheStory) {
    DriverProcess game(DataDir());
    ASSERT_TRUE(game.started());

    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["scene"], SceneType::splash) << "a player's start is scene 0";
    EXPECT_EQ(state["frame"], 0) << "no frame runs before the first command";
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "LoadingBar"}})["active"], true);
    json percent = game.Send(
        {{"cmd", "get"}, {"name", "TextPercent"}, {"component", "TextLabel"}, {"field", "text"}});
    EXPECT_EQ(percent["value"], "Loading... 0%");

    // The splash holds for its second before the bar starts to load.
    json early = game.Send({{"cmd", "wait"}, {"seconds", 0.95}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], SceneType::splash) << early.dump();

    json home = game.WaitForScene(SceneType::home);
    double arrived = home["time"].get<double>();
    EXPECT_GE(arrived, 1.0);
    EXPECT_LT(arrived, 2.0) << "with no app-open ad, home follows as soon as loading is done";
    EXPECT_EQ(game.Send({{"cmd", "state"}})["sceneName"], "home");
    // The story has not been seen: home hands over to it in its first frame.
    json story = game.WaitForScene(SceneType::cutscene, 0.1);
    EXPECT_EQ(story["frame"], home["frame"].get<int>() + 1) << story.dump();
    game.Send({{"cmd", "wait"}, {"seconds", 0.05}});
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "0_1"}})["active"], true);

    EXPECT_TRUE(game.Quit());
}

TEST_F(StartUpEndToEndTest, AFreshInstallsStoreHoldsExactlyTheLaunchRecords) {
    DriverProcess game(DataDir());
    game.WaitForScene(SceneType::home);  // the story follows, with ads that write their own records

    json prefs = game.Send({{"cmd", "prefs"}})["prefs"];
    ASSERT_TRUE(prefs.is_object()) << prefs.dump();
    std::map<std::string, json> stored;
    for (const auto& [key, value] : prefs.items()) stored[key] = value;
    EXPECT_EQ(stored, FreshInstallStore()) << prefs.dump();

    // Reads of what is not stored give the defaults: the play screen shows
    // level 1, and the win popup a balance of 300 coins. (The opening story
    // is marked seen, so that play leads to the level.)
    game.WaitForScene(SceneType::cutscene);  // a fresh install is taken to the opening story
    game.SeenTheStory();
    game.Send({{"cmd", "load_scene"}, {"index", SceneType::home}});
    game.Send({{"cmd", "wait"}, {"seconds", 1}});
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ButtonPlay"}})["ok"], true);
    game.WaitForScene(SceneType::play, 2);
    game.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["level"]["name"], "level_001(Clone)");
    EXPECT_EQ(game.Send({{"cmd", "get"},
                         {"name", "TextLevel"},
                         {"component", "TextLabel"},
                         {"field", "text"}})["value"],
              "LEVEL 1");
    for (const char* pin : {"PinLeft", "PinRight"}) {
        game.Send({{"cmd", "tap"}, {"name", pin}});
        game.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    }
    ASSERT_EQ(game.Send({{"cmd", "wait_until"}, {"active", "PopupWin"}, {"timeout", 10}})["ok"],
              true);
    game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    EXPECT_EQ(game.Send({{"cmd", "get"},
                         {"name", "CanvasPlay/PopupWin/Content/CoinBar/TextCoin"},
                         {"component", "TextLabel"},
                         {"field", "text"}})["value"],
              "300");
    EXPECT_FALSE(game.Send({{"cmd", "prefs"}})["prefs"].contains("keyCoin"))
        << "the default balance is read, not stored";
    EXPECT_TRUE(game.Quit());
}

TEST_F(StartUpEndToEndTest, QuitClosesTheStoreBeforeItAnswersAndTheNextStartKeepsTheProgress) {
    {
        DriverProcess game(DataDir());
        game.WaitForScene(SceneType::home);
        json set =
            game.Send({{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 450}, {"type", "int"}});
        ASSERT_EQ(set["ok"], true) << set.dump();
        json quit = game.Send({{"cmd", "quit"}});
        ASSERT_EQ(quit["ok"], true) << quit.dump();
        // The data directory is free the moment the answer is read, even if
        // the process has not ended yet.
        PreferenceStore::Opening opening = PreferenceStore::Open(DataDir());
        EXPECT_TRUE(opening.result.Usable()) << opening.result.message;
        ASSERT_NE(opening.store, nullptr);
        EXPECT_EQ(opening.store->GetInt("keyCoin", 0), 450);
        opening.store.reset();
        EXPECT_EQ(game.Wait(), 0);
    }
    DriverProcess again(DataDir());
    json state = again.Send({{"cmd", "state"}});
    EXPECT_EQ(state["scene"], SceneType::splash);
    again.PassAppOpenAd();
    again.WaitForScene(SceneType::home);
    json prefs = again.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["keyCoin"], 450) << prefs.dump();
    EXPECT_EQ(prefs["keyUserSession"], 2) << "the second launch is counted";
    EXPECT_TRUE(again.Quit());
}

TEST_F(StartUpEndToEndTest, TheEndOfTheInputQuitsCleanlyToo) {
    {
        DriverProcess game(DataDir());
        game.WaitForScene(SceneType::home);
        game.Send({{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 310}});
        EXPECT_EQ(game.Wait(), 0) << game.Stderr();
    }
    PreferenceStore::Opening opening = PreferenceStore::Open(DataDir());
    ASSERT_NE(opening.store, nullptr) << opening.result.message;
    EXPECT_EQ(opening.store->GetInt("keyCoin", 0), 310);
}

TEST_F(StartUpEndToEndTest, AStartAtAnotherSceneHasTheManagersAPlayerWouldHave) {
    for (int scene : {SceneType::home, SceneType::play}) {
        TempDir dir{"pinhaven-e2e-start"};
        DriverProcess game(dir.path() / "data", {"--start-scene", std::to_string(scene)});
        EXPECT_EQ(game.Send({{"cmd", "state"}})["scene"], scene);
        game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
        for (const char* manager :
             {"SoundManager", "ClickFx", "FlyCurrencyManager", "GameService", "Main Camera"}) {
            json found = game.Send({{"cmd", "find"}, {"name", manager}});
            EXPECT_EQ(found["active"], true)
                << "scene " << scene << ", " << manager << ": " << found.dump();
        }
        EXPECT_TRUE(game.Quit());
    }
}

TEST_F(StartUpEndToEndTest, SoundsAnswerByTheSoundManagersIndexes) {
    DriverProcess game(DataDir(), {"--start-scene", "2"});
    game.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    game.Send({{"cmd", "sounds"}});  // what the screen itself played
    json coin = game.Send({{"cmd", "call"},
                           {"name", "SoundManager"},
                           {"component", "SoundManager"},
                           {"method", "PlaySound"},
                           {"arg", 1}});
    ASSERT_EQ(coin["ok"], true) << coin.dump();
    game.Send({{"cmd", "call"},
               {"name", "SoundManager"},
               {"component", "SoundManager"},
               {"method", "PlayMusic"},
               {"arg", 3}});
    json now = game.Send({{"cmd", "state"}});
    json sounds = game.Send({{"cmd", "sounds"}});
    ASSERT_EQ(sounds["ok"], true) << sounds.dump();
    ASSERT_EQ(sounds["effects"].size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds["effects"][0]["index"], 1);
    EXPECT_EQ(sounds["effects"][0]["time"], now["time"]);
    ASSERT_EQ(sounds["music"].size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds["music"][0]["index"], 3);
    EXPECT_TRUE(game.Send({{"cmd", "sounds"}})["effects"].empty()) << "only what is new";
    EXPECT_TRUE(game.Quit());
}

// A script file: every line gets exactly one answer on standard output, and
// nothing else reaches it; the log goes to standard error.
TEST_F(StartUpEndToEndTest, AScriptFileIsAnsweredLineByLineOnStandardOutputAlone) {
    std::filesystem::path script = FixturesRoot() / "automation" / "protocol_script.jsonl";
    DriverProcess::Result run = DriverProcess::RunToEnd(
        {"--headless", "--drive", script.string(), "--data-dir", DataDir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;

    std::vector<json> answers;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        json answer = json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << "not an answer on standard output: " << line;
        answers.push_back(answer);
    }
    // The script's lines, as it expects them answered (the blank line gets
    // none, and nothing after "quit" is read).
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "state"}, {false, ""},    {false, ""},     {false, ""},   {false, "warp"},
        {false, "wait"}, {true, "wait"}, {true, "state"}, {true, "log"}, {true, "quit"},
    };
    ASSERT_EQ(answers.size(), expected.size()) << run.out;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], expected[i].first) << i << ": " << answers[i].dump();
        if (!expected[i].second.empty()) {
            EXPECT_EQ(answers[i]["cmd"], expected[i].second) << i;
        }
        if (!expected[i].first) {
            EXPECT_TRUE(answers[i]["error"].is_string()) << i;
        }
    }
    EXPECT_EQ(answers[7]["frame"], 30) << "a refused wait runs no frame";
    EXPECT_FALSE(answers[8]["lines"].empty()) << "the start-up's log lines";
    EXPECT_NE(run.err.find("[info]"), std::string::npos) << "the log goes to standard error";
}

TEST_F(StartUpEndToEndTest, AScriptThatCannotBeReadEndsWithAnError) {
    DriverProcess::Result run = DriverProcess::RunToEnd(
        {"--drive", (temp.path() / "missing.jsonl").string(), "--data-dir", DataDir().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("missing.jsonl"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ph::test
