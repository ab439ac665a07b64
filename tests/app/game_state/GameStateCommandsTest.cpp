// The game's own parts of the automation protocol, run in-process through
// the driver: the popups and the level in "state", and "sounds" by the sound
// manager's indexes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundManager.h"
#include "level/state/LevelController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using nlohmann::json;

// Connects an automation driver straight to a headless engine. Commands go in as JSON lines, and
// the driver's replies are collected by a callback, with no process or pipe between them.
class GameStateCommandsTest : public ::testing::Test {
  protected:
    // Sends one command and returns the newest answer. This relies on the reply arriving before
    // HandleLine returns; if a command answered later, the caller would get the previous command's
    // answer, or null if there was none.
    json Ask(const json& command) {
        driver.HandleLine(command.dump());
        return answers.empty() ? json() : answers.back();
    }

    HeadlessHarness harness;
    // Declared between the harness and the driver on purpose: the driver needs the engine when it
    // is built, and its callback writes to this vector, so both must be constructed before it and
    // destroyed after it.
    std::vector<json> answers;
    AutomationDriver driver{harness.engine(), [this](const std::string& line) {
                                // Parsing without exceptions turns a malformed line into a
                                // discarded value, which then fails the test's own checks instead
                                // of throwing through the driver.
                                answers.push_back(json::parse(line, nullptr, false));
                                return true;
                            }};
};

TEST_F(GameStateCommandsTest, PopupsListsThePopupsOnTheScreen) {
    EXPECT_EQ(Ask({{"cmd", "state"}})["popups"], json::array());
    SceneObject* popup = harness.Instantiate("templates/ui/PopupFrame");
    ASSERT_NE(popup, nullptr);
    // The template is called PopupFrame, so finding PopupLose in the answer shows that the list
    // uses the object's current name and not the template it came from.
    popup->SetName("PopupLose");
    harness.Step(1);
    EXPECT_EQ(Ask({{"cmd", "state"}})["popups"], json::array({"PopupLose"}));
    popup->SetActive(false);
    EXPECT_EQ(Ask({{"cmd", "state"}})["popups"], json::array()) << "a hidden popup is not listed";
}

TEST_F(GameStateCommandsTest, SoundsNameEffectsAndMusicByTheManagersIndexes) {
    ASSERT_NE(harness.Instantiate("sounds/SoundManager"), nullptr);
    SceneObject* jingle = SceneObject::Create("Jingle");
    AudioSource* source = jingle->AddComponent<AudioSource>();
    std::string error;
    source->SetClip(AudioClipRef(AudioClip::Load("sounds/sfx/win", error), "sounds/sfx/win"));
    harness.Step(1);
    ASSERT_NE(SoundManager::instance, nullptr);
    // Each request reports effects that are new since the previous one, so this first answer is
    // thrown away to start the test from an empty list.
    Ask({{"cmd", "sounds"}});

    // One frame passes between this effect and the request, so its reported time is one step of
    // 1/60 s, about 0.0167. The music and the jingle start after that step.
    SoundManager::instance->PlaySound(6);
    harness.Step(1);
    SoundManager::instance->PlayMusic(2);
    // This source was made by the test and is not one of the sound manager's, so it has no index
    // and is listed under other by its clip path.
    source->Play();
    json sounds = Ask({{"cmd", "sounds"}});
    ASSERT_EQ(sounds["ok"], true) << sounds.dump();
    ASSERT_EQ(sounds["effects"].size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds["effects"][0]["index"], 6);
    EXPECT_NEAR(sounds["effects"][0]["time"].get<double>(), 1.0 / 60, 1e-5)
        << "played between frames 1 and 2";
    ASSERT_EQ(sounds["music"].size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds["music"][0]["index"], 2);
    ASSERT_EQ(sounds["other"].size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds["other"][0]["clip"], "sounds/sfx/win");
    EXPECT_TRUE(Ask({{"cmd", "sounds"}})["effects"].empty()) << "only what is new";
}

TEST_F(GameStateCommandsTest, ThePlaySceneReportsTheLevelsCountersAndFlags) {
    EXPECT_FALSE(Ask({{"cmd", "state"}}).contains("level")) << "only in the play scene";
    ASSERT_TRUE(harness.LoadScene(SceneType::play));
    harness.Step(1);
    LevelController* level = LevelController::instance.get();
    ASSERT_NE(level, nullptr) << "the play scene builds the stored level";
    // Two increases, one reduction and one loss move the counters away from their starting values.
    // The report is compared with the live fields instead of fixed numbers, because the stored
    // level may count nodes of its own; hence also the check for at least 2.
    level->IncreaseNodeCount();
    level->IncreaseNodeCount();
    level->ReduceNodeCount();
    level->LoseNode(false);
    json report = Ask({{"cmd", "state"}})["level"];
    ASSERT_TRUE(report.is_object()) << report.dump();
    EXPECT_EQ(report["name"], level->object()->name());
    EXPECT_EQ(report["nodeTotalWin"], level->nodeTotalWin);
    EXPECT_EQ(report["nodeInitTotal"], level->nodeInitTotal);
    EXPECT_EQ(report["nodeTotal"], level->nodeTotal);
    EXPECT_EQ(report["nodeLostTotal"], level->nodeLostTotal);
    EXPECT_GE(level->nodeInitTotal, 2);
    EXPECT_EQ(report["isExecutedActionWin"], level->isExecutedActionWin);
    EXPECT_EQ(report["isLose"], false) << "the play screen's UIManager";

    // Destruction is complete only after a step. The level key then holds null, unlike outside the
    // play scene, where the state has no such key at all.
    SceneObject::Destroy(level->object());
    harness.Step(1);
    EXPECT_TRUE(Ask({{"cmd", "state"}})["level"].is_null()) << "no level object";
}

}  // namespace
}  // namespace ph
