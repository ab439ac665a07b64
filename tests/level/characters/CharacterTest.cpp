/*
 * Plays small levels in a headless play scene to check how characters change state, animation and
 * voice, and how containers and win points take pieces in. SetUp caches the audio recorder and the
 * level UI, Load adds one level, and the tests then switch on waiting pieces or call a character
 * directly. Character state and the animation on the skeletons are checked separately, because one
 * can change without the other. Many checks depend on elapsed time, so the lengths of the Advance
 * calls belong to what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "level/characters/TargetObject.h"
#include "level/characters/TargetVisual.h"
#include "level/characters/WinPointController.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// Runs while `harness` is being constructed, so the fixture folder is known before the stage is
// loaded.
HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "level" / "characters"};
    return options;
}

// A play scene of its own (camera, sounds, effects, the level UI with its two
// result popups) into which each test drops one small level.
class CharacterTest : public ::testing::Test {
  protected:
    // Failing here skips the test body, so tests can rely on `recorder` and `ui` being set.
    void SetUp() override {
        ASSERT_TRUE(harness.LoadScenePath("stage"));
        harness.Step(1);
        recorder = AudioSystem::Current()->recorder();
        ASSERT_NE(recorder, nullptr);
        ui = UIManager::instance.get();
        ASSERT_NE(ui, nullptr);
    }

    // The recorder is emptied after the level's first frame, so sounds made while it appears do
    // not reach the counts.
    void Load(const std::string& name) {
        ASSERT_NE(harness.Instantiate("levels/" + name), nullptr);
        harness.Step(1);
        recorder->Clear();
    }

    TargetVisual* Character(const std::string& name) const {
        return harness.Get<TargetVisual>(name);
    }
    // What each of the character's skeletons plays on track 0.
    std::vector<std::string> Playing(TargetVisual* character) const {
        std::vector<std::string> names;
        for (const auto& skeleton : character->targetSkeletons) {
            // The placeholder keeps one entry per skeleton, so a lost one shows up as a mismatch
            // instead of a null access or a shorter list.
            names.push_back(skeleton ? skeleton->CurrentAnimation(0) : "<gone>");
        }
        return names;
    }
    int OneShots(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : recorder->events()) {
            if (e.kind == AudioEvent::Kind::OneShot && e.clip == clip) ++n;
        }
        return n;
    }
    // Searches below the named container only, since "Normal" and "Completed" are plain child
    // names. Returns null if the container, the child or its renderer is missing.
    SpriteRenderer* Picture(const std::string& container, const std::string& child) const {
        SceneObject* box = harness.Find(container);
        SceneObject* picture = box ? box->FindChild(child) : nullptr;
        return picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    }
    // Only makes the popup visible. It does not go through the losing path, so what follows
    // depends on the popup alone.
    void ShowLosePopup() { harness.Find("UI/PopupLose")->SetActive(true); }

    HeadlessHarness harness{Options()};
    SilentAudioBackend* recorder = nullptr;
    UIManager* ui = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(CharacterTest, TheMotherAndDaughterJoinTheLevelUIAndEveryoneIdles) {
    Load("cast");
    TargetVisual* mother = Character("Mother");
    TargetVisual* daughter = Character("Daughter");
    TargetVisual* thief = Character("Thief");
    ASSERT_TRUE(mother && daughter && thief);
    // The comparison includes order: the mother has to be registered before the daughter.
    EXPECT_EQ(ui->targetVisuals, (std::vector<TargetVisual*>{mother, daughter}))
        << "the thief never joins the level-wide switches";
    for (TargetVisual* character : {mother, daughter, thief}) {
        EXPECT_EQ(character->currentState, EnumTargetVisualState::idle);
        EXPECT_EQ(character->targetSkeletons.size(), 2u) << "legs and body";
        EXPECT_EQ(Playing(character), (Names{"idle", "idle"}));
    }
}

TEST_F(CharacterTest, TheWinSwitchSparesBombedCharactersAndThoseItDoesNotControl) {
    Load("cast");
    TargetVisual* mother = Character("Mother");
    TargetVisual* daughter = Character("Daughter");
    TargetVisual* thief = Character("Thief");
    mother->PlayAnimationBomb();
    EXPECT_EQ(Playing(mother), (Names{"bomb", "bomb"}));

    // Three reasons to ignore the switch meet here: the mother is bombed, the daughter has
    // overrideControl off, and the thief is not in the UI's list.
    ui->PlayCharacterAnimationWin();
    harness.Step(1);
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::bomb) << "a bombed mother stays bombed";
    EXPECT_EQ(Playing(mother), (Names{"bomb", "bomb"}));
    EXPECT_EQ(daughter->currentState, EnumTargetVisualState::idle) << "overrideControl is off";
    EXPECT_EQ(thief->currentState, EnumTargetVisualState::idle);

    mother->UpdateVisualState(EnumTargetVisualState::lose);
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::bomb) << "bomb is final too";
    // overrideControl only shields her from the level-wide switch; a direct call still works.
    daughter->PlayAnimationWin();
    EXPECT_EQ(Playing(daughter), (Names{"win", "win"})) << "asked directly, she cheers";
}

TEST_F(CharacterTest, WhileAResultPopupShowsOnlyTheForcedLosePlays) {
    Load("cast");
    TargetVisual* mother = Character("Mother");
    ShowLosePopup();
    mother->PlayAnimationWin();
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::idle);
    EXPECT_EQ(Playing(mother), (Names{"idle", "idle"}));

    // The forced call reaches the skeletons but leaves currentState alone, so during a popup the
    // state does not tell what is playing.
    mother->ForcePlayAnimationLose();
    EXPECT_EQ(Playing(mother), (Names{"lose", "lose"}));
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::idle) << "the state is not changed";
}

TEST_F(CharacterTest, AListedAnimationLoopsAndItsCallbacksRunOnceEach) {
    Load("cast");
    TargetVisual* mother = Character("Mother");
    // The config starts out as not looping. Playing it turns isLoop on because the name is listed,
    // and the skeleton tracks must agree.
    ASSERT_FALSE(mother->animationWin.isLoop);
    int started = 0, completed = 0;
    mother->animationWin.actionCallbackStarted.Add([&] { ++started; });
    mother->animationWin.actionCallbackCompleted.Add([&] { ++completed; });

    // Taken before the animation starts, so both callback times are measured from the call.
    const float t0 = Time::unscaledTime();
    float startedAt = -1.0f, completedAt = -1.0f;
    mother->PlayAnimationWin();
    EXPECT_TRUE(mother->animationWin.isLoop) << "\"win\" is in listLoopAnimations";
    for (const auto& skeleton : mother->targetSkeletons) {
        ASSERT_NE(skeleton->state()->GetCurrent(0), nullptr);
        EXPECT_TRUE(skeleton->state()->GetCurrent(0)->loop());
    }
    // 300 frames make 5 s. The time is read after each frame, so it is at most about 0.017 s late,
    // well inside the 0.05 s tolerance.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        harness.Step(1);
        if (started && startedAt < 0) startedAt = Time::unscaledTime() - t0;
        if (completed && completedAt < 0) completedAt = Time::unscaledTime() - t0;
    }
    // Two skeletons, a loop every 1.2 s for 5 s: still one run of each.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(startedAt, 0.5f, 0.05f);
    EXPECT_NEAR(completedAt, 1.2f + 0.3f, 0.05f) << "0.3 s after the first loop ends";

    mother->animationWin.visualState = EnumTargetVisualState::win;
    // Two seconds pass the 1.5 s at which the completion callback first ran, so a second run would
    // show in the counters.
    mother->PlayAnimation(mother->animationWin);
    harness.Advance(2.0f);
    EXPECT_EQ(started, 1) << "replaying never runs them again";
    EXPECT_EQ(completed, 1);
}

TEST_F(CharacterTest, ACharacterSpeaksTheClipOfItsAnimationAfterItsDelay) {
    Load("cast");
    TargetVisual* daughter = Character("Daughter");
    // The search below takes the first voice event, so if this call made her speak, the clip check
    // would catch it.
    daughter->PlayAnimationIdle();  // already idle: nothing to say
    daughter->PlayAnimationWin();
    // Read from the audio clock, because the recorded event times are compared with it.
    const double t0 = AudioSystem::Now();
    harness.Advance(0.5f);
    const AudioEvent* voice = nullptr;
    for (const AudioEvent& e : recorder->events()) {
        if (e.kind == AudioEvent::Kind::Play && e.channel == AudioChannel::Voice) {
            voice = &e;
            break;
        }
    }
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, "sounds/sfx/win");
    EXPECT_NE(voice->source.find("Daughter"), std::string::npos) << voice->source;
    EXPECT_NEAR(voice->time - t0, 0.1, 0.04) << "the config's delay";
}

// Completion waits for half a second without a new counted piece, and each arrival restarts that
// wait. Completing then cheers the characters, raises the stored level by one and swaps the two
// pictures.
TEST_F(CharacterTest, AContainerCompletesHalfASecondAfterItsLastCountedPiece) {
    Load("container_count");
    auto* container = harness.Get<TargetObject>("Container");
    auto* completed = Picture("Container", "Completed");
    TargetVisual* mother = Character("Mother");
    ASSERT_TRUE(container && completed && mother);
    const int levelBefore = UserData::level();
    auto letIn = [&](int i, float wait) {
        harness.Find("Ball" + std::to_string(i))->SetActive(true);
        harness.Advance(wait);
    };
    // Each piece is followed by 0.6 s, longer than the half-second wait, so seven pieces staying
    // incomplete is a matter of number, not of time.
    for (int i = 1; i <= 7; ++i) letIn(i, 0.6f);
    EXPECT_EQ(container->currentTargetCount, 7);
    EXPECT_FALSE(container->completeTween.IsActive());
    EXPECT_FLOAT_EQ(completed->alpha(), 0.0f);
    EXPECT_FALSE(harness.Find("Ball7")->activeSelf()) << "pieces are taken in";

    letIn(8, 0.3f);
    letIn(9, 0.45f);  // 0.75 s after the 8th, 0.45 s after the 9th
    EXPECT_EQ(container->currentTargetCount, 9);
    EXPECT_FALSE(container->completeTween.IsActive()) << "the 9th pushed the check back";
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::idle);
    // Brings the time since the 9th piece from 0.45 s to 0.55 s, just past the half second.
    harness.Advance(0.1f);
    EXPECT_TRUE(container->completeTween.IsActive());
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::win) << "the characters cheer";
    EXPECT_EQ(UserData::level(), levelBefore + 1);
    harness.Advance(1.0f);
    EXPECT_FLOAT_EQ(completed->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Picture("Container", "Normal")->alpha(), 0.0f);
}

TEST_F(CharacterTest, AContainerWithATagTakesEveryPieceInButCountsOnlyItsTag) {
    Load("container_tag");
    auto* container = harness.Get<TargetObject>("Container");
    SceneObject* box = harness.Find("Container");
    harness.Find("Stone")->SetActive(true);
    // Caught in the middle of the bump, while the box is still enlarged. By the later check, 0.75
    // s in all, the scale is exactly 1 again.
    harness.Advance(0.15f);
    EXPECT_GT(box->localScale().x, 1.02f) << "it bumps";
    EXPECT_FALSE(harness.Find("Stone")->activeSelf());
    EXPECT_EQ(container->currentTargetCount, 0);
    harness.Advance(0.6f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f) << "and settles back";
    // More than half a second has passed since the stone went in, so a completion would have begun
    // by now if it had counted.
    EXPECT_FALSE(container->completeTween.IsActive());
}

TEST_F(CharacterTest, AContainerThatKeepsPiecesFreezesThemAndCanCarryThemAway) {
    Load("container_keep");
    auto* container = harness.Get<TargetObject>("Container");
    harness.Find("Kept")->SetActive(true);
    harness.Find("Coin")->SetActive(true);
    harness.Advance(0.7f);
    SceneObject* kept = harness.Find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->activeSelf()) << "an ordinary piece stays where it entered";
    // Without body and collider the piece can neither fall nor be hit, so it rests where it
    // entered until PlayMoveNodes carries it.
    EXPECT_EQ(kept->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(harness.Find("Kept")->FindChild("Node")->GetComponent<Collider>(), nullptr);
    EXPECT_FALSE(harness.Find("Coin")->activeSelf()) << "a coin still disappears";
    EXPECT_EQ(OneShots("sounds/sfx/coin"), 1);
    EXPECT_EQ(OneShots("sounds/sfx/item"), 1);
    // Only the kept piece is listed. The coin was taken in, so there is nothing of it to move.
    ASSERT_EQ(container->listNodes.size(), 1u);

    // Both pictures show the same sprite: only the completed one fades in.
    harness.Advance(1.0f);
    EXPECT_FLOAT_EQ(Picture("Container", "Completed")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Picture("Container", "Normal")->alpha(), 1.0f);

    // Both coordinates are checked 0.55 s later, when the move to (4, 2) has to be over.
    container->PlayMoveNodes();
    harness.Advance(0.55f);
    EXPECT_NEAR(kept->position().x, 4.0f, 0.01f);
    EXPECT_NEAR(kept->position().y, 2.0f, 0.01f);
}

TEST_F(CharacterTest, AWinPointSwallowsPiecesAndCarriesItsTargetAwayOnce) {
    Load("winpoint");
    auto* point = harness.Get<WinPointController>("WinPoint");
    int started = 0, completed = 0;
    point->actionMoveTargetStarted.Add([&] { ++started; });
    point->actionMoveTargetCompleted.Add([&] { ++completed; });

    // The pieces arrive one after another: the ordinary ball within 0.7 s, the key by 1.2 s.
    // Checking in between shows that the ball does not start the carrying.
    harness.Advance(0.7f);
    EXPECT_FALSE(harness.Find("Plain")->activeSelf()) << "an ordinary ball vanishes into it";
    EXPECT_EQ(OneShots("sounds/sfx/item"), 1);
    EXPECT_EQ(started, 0);

    harness.Advance(0.5f);  // the key has landed
    ASSERT_EQ(started, 1);
    SceneObject* key = harness.Find("KeyNode");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(harness.Find("Key")->activeSelf()) << "its holder is gone";
    EXPECT_TRUE(key->activeInHierarchy()) << "the key itself travels on";
    // The move to the level object is what keeps the key visible: under its deactivated holder it
    // would be inactive too.
    EXPECT_EQ(key->parent(), LevelController::instance->object());
    // A single component means that no body or collider is left to disturb the flight.
    ASSERT_EQ(key->components().size(), 1u);
    EXPECT_NE(key->GetComponent<SpriteRenderer>(), nullptr) << "stripped to its picture";

    // Time for the whole flight, during which position, scale and rotation all change; the checks
    // below read the end values.
    harness.Advance(1.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(key->position().x, 4.0f, 0.01f);
    EXPECT_NEAR(key->position().y, 2.0f, 0.01f);
    EXPECT_NEAR(key->localScale().x, 1.5f, 0.01f);
    EXPECT_NEAR(key->eulerAngles().z, 30.0f, 0.1f);

    EXPECT_FALSE(harness.Find("Second")->activeSelf()) << "after it, an ordinary hit again";
    EXPECT_EQ(started, 1);
    // One sound for the ordinary ball and one for the second piece; the key adds none.
    EXPECT_EQ(OneShots("sounds/sfx/item"), 2)
        << "the carried key leaves its holder empty: no sound";
}

}  // namespace
}  // namespace ph
