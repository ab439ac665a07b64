/*
 * Drops small bomb levels into a headless play scene and checks what an explosion destroys,
 * pushes, counts and plays, and when it loses the level. SetUp loads the stage and caches the
 * audio recorder and the level UI; Load then adds one level and empties the recorder, so sound
 * counts start from there. The tests switch on waiting pieces, run frames until something happens,
 * and compare the scene, the counters and the popup. Delays are bracketed by one check just before
 * and one just after the expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "level/bombs/BombCheck.h"
#include "level/bombs/BombController.h"
#include "level/characters/TargetVisual.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// Called from the initialiser of `harness`, so both fixture folders are known before SetUp loads
// its first scene.
HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "level" / "bombs",
                               test::FixturesRoot() / "level" / "characters"};
    return options;
}

// A play scene of its own (camera, sounds, effects, the level UI with its
// two result popups) into which each test drops one small level.
class BombTest : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp makes the test framework skip the test body, so tests can use
    // `recorder` and `ui` without checking them.
    void SetUp() override {
        ASSERT_TRUE(harness.LoadScenePath("stage"));
        harness.Step(1);
        recorder = AudioSystem::Current()->recorder();
        ASSERT_NE(recorder, nullptr);
        ui = UIManager::instance.get();
        ASSERT_NE(ui, nullptr);
    }

    // LevelController::instance is read only after a frame has run with the new level. Clearing
    // the recorder last keeps sounds of that first frame out of BombSounds.
    void Load(const std::string& name) {
        ASSERT_NE(harness.Instantiate("bomb_levels/" + name), nullptr);
        harness.Step(1);
        level = LevelController::instance.get();
        ASSERT_NE(level, nullptr);
        recorder->Clear();
    }

    int BombSounds() const {
        int n = 0;
        for (const AudioEvent& e : recorder->events()) {
            if (e.kind == AudioEvent::Kind::OneShot && e.clip == "sounds/sfx/bomb") ++n;
        }
        return n;
    }

    // Runs frames until `done` holds (true) or `seconds` have passed (false).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // Counts in frames at 60 per second, so 2.0 s allows 120 of them. `done` is asked after
        // each frame, never before the first.
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0; --frames) {
            harness.Step(1);
            if (done()) return true;
        }
        return false;
    }
    // True only for a destroyed object. Find also returns inactive ones, so a piece that was
    // merely hidden is not gone.
    bool Gone(const std::string& name) const { return harness.Find(name) == nullptr; }
    Vec2 Velocity(const std::string& name) const {
        RigidBody* body = harness.Get<RigidBody>(name);
        // NaN stands for a missing body: it lies within no tolerance, so ExpectNear fails instead
        // of mistaking a lost object for one at rest.
        return body ? body->velocity() : Vec2{NAN, NAN};
    }
    bool LosePopupShown() const { return harness.Find("UI/PopupLose")->activeSelf(); }

    HeadlessHarness harness{Options()};
    SilentAudioBackend* recorder = nullptr;
    UIManager* ui = nullptr;
    LevelController* level = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.1f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.1f) << what;
}

// One explosion against pieces at several distances. Clear sight decides between destroyed and
// pushed at close range, while the wide radius only pushes and ends somewhere between 20 and 31
// units.
TEST_F(BombTest, DestroysWhatItSeesAndPushesEverythingInTheWideRadius) {
    Load("radius");
    ASSERT_TRUE(StepUntil([&] { return Gone("Bomb"); }, 2.0f)) << "the striker sets it off";
    harness.Step(2);

    // In the open at 1.5 units: destroyed; lost counts only for counting and target nodes.
    EXPECT_TRUE(Gone("NearCounting"));
    EXPECT_TRUE(Gone("NearOther"));
    EXPECT_TRUE(Gone("NearTarget"));
    // Three balls are destroyed but only two are counted, one in each total. NearOther appears in
    // neither.
    EXPECT_EQ(level->nodeLostTotal, 1) << "the ball with another holder tag is not counted";
    EXPECT_EQ(level->targetLostTotal, 1);

    // Behind the pin: shielded, but flung away at the bomb's speed.
    ASSERT_FALSE(Gone("Shielded"));
    ExpectNear(Velocity("Shielded"), {5.0f, 0.0f}, "shielded ball");
    // 20 units away: only pushed. 31 units away: out of reach.
    ASSERT_FALSE(Gone("Far"));
    ExpectNear(Velocity("Far"), {5.0f, 0.0f}, "ball at 20 units");
    ExpectNear(Velocity("Beyond"), {0.0f, 0.0f}, "ball at 31 units");

    EXPECT_EQ(BombSounds(), 1);
    SceneObject* effect = harness.Find("Explosion");
    ASSERT_NE(effect, nullptr) << "the effect outlives the bomb";
    // As a root object the effect is not taken along when the bomb's own subtree is destroyed.
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_TRUE(effect->activeInHierarchy());
    harness.Advance(3.1f);
    EXPECT_EQ(harness.Find("Explosion"), nullptr) << "the effect goes 3 s later";
}

TEST_F(BombTest, RestsOnTheGroundUntilSomethingElseTouchesIt) {
    Load("ground");
    // Two seconds cover the fall and some time at rest, so the silence below shows that contact
    // with the ground does not set it off.
    harness.Advance(2.0f);
    SceneObject* bomb = harness.Find("Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_NEAR(bomb->position().y, -0.4f, 0.05f) << "it fell and lies on the ground";
    EXPECT_EQ(BombSounds(), 0);

    harness.Find("Dropped")->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return Gone("Bomb"); }, 2.0f));
    harness.Step(1);
    EXPECT_EQ(BombSounds(), 1);
    EXPECT_TRUE(Gone("Dropped")) << "the ball that set it off was right next to it";
    EXPECT_NE(harness.Find("Ground"), nullptr) << "the ground is not a piece";
}

TEST_F(BombTest, TouchingAWinPointExplodesAndLosesTwoSecondsLater) {
    Load("winpoint");
    ASSERT_TRUE(StepUntil([&] { return Gone("Bomb"); }, 2.0f));
    EXPECT_EQ(BombSounds(), 1) << "it explodes at once";
    // The loss is recorded at the explosion and only the popup waits: still hidden at 1.9 s, shown
    // at 2.1 s.
    EXPECT_TRUE(ui->isLose);
    EXPECT_NE(harness.Find("WinPoint"), nullptr);
    harness.Advance(1.9f);
    EXPECT_FALSE(LosePopupShown());
    harness.Advance(0.2f);
    EXPECT_TRUE(LosePopupShown());
}

TEST_F(BombTest, DestroyingABombSetsOffTheBombsInItsRange) {
    Load("chain");
    ASSERT_TRUE(StepUntil([&] { return Gone("BombA"); }, 2.0f));
    // Extra frames let the second explosion follow the first: BombA reaches BombB, and BombB
    // reaches the ball.
    harness.Step(2);
    EXPECT_TRUE(Gone("BombB"));
    EXPECT_TRUE(Gone("Ball")) << "only the second bomb reaches it";
    EXPECT_NE(LevelController::instance.get(), nullptr)
        << "a bomb lying directly under the level takes only itself, never the level";
    EXPECT_EQ(BombSounds(), 2);
    int effects = 0;
    // Find returns a single object, so two effects can only be told apart by walking the roots.
    // Matching the start of the name allows for a suffix.
    for (const auto& root : harness.engine().scenes().active().roots()) {
        if (root->name().rfind("Explosion", 0) == 0 && root->activeInHierarchy()) ++effects;
    }
    EXPECT_EQ(effects, 2) << "each bomb shows its explosion";
}

TEST_F(BombTest, ABombReachingTheDaughterLosesOneSecondLaterTheThiefLosesNothing) {
    Load("characters");
    auto* daughter = harness.Get<TargetVisual>("Daughter");
    auto* thief = harness.Get<TargetVisual>("Thief");
    auto* mother = harness.Get<TargetVisual>("Mother");
    ASSERT_TRUE(daughter && thief && mother);

    // The thief goes first because isLose would already be set once the daughter is hit, and his
    // harmlessness could no longer be seen.
    harness.Find("BombOverThief")->SetActive(true);
    ASSERT_TRUE(
        StepUntil([&] { return thief->currentState == EnumTargetVisualState::bomb; }, 2.0f));
    EXPECT_FALSE(harness.Find("BombOverThief")->activeSelf()) << "the thief takes the bomb in";
    harness.Advance(2.0f);
    EXPECT_FALSE(ui->isLose);
    EXPECT_FALSE(LosePopupShown());
    EXPECT_EQ(BombSounds(), 0) << "a bomb taken in by a character does not explode";

    harness.Find("BombOverDaughter")->SetActive(true);
    ASSERT_TRUE(
        StepUntil([&] { return daughter->currentState == EnumTargetVisualState::bomb; }, 2.0f));
    // The loss is flagged as soon as she is hit; the popup follows a second later, between the
    // checks at 0.9 s and 1.1 s.
    EXPECT_TRUE(ui->isLose);
    harness.Advance(0.9f);
    EXPECT_FALSE(LosePopupShown());
    harness.Advance(0.2f);
    EXPECT_TRUE(LosePopupShown());
    EXPECT_EQ(daughter->currentState, EnumTargetVisualState::bomb) << "bombed stays bombed";
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::lose);
}

TEST_F(BombTest, ItemsDisappearIntoCharactersButAWeaponStaysInView) {
    Load("characters");
    auto* thief = harness.Get<TargetVisual>("Thief");
    auto* mother = harness.Get<TargetVisual>("Mother");
    harness.Find("WeaponOverThief")->SetActive(true);
    harness.Find("GiftOverMother")->SetActive(true);
    // Long enough for both items to arrive. The outcome depends on the pair: the weapon stays
    // visible and makes the thief lose, while the gift vanishes and leaves the mother idle.
    harness.Advance(1.5f);
    EXPECT_TRUE(harness.Find("WeaponOverThief")->activeSelf());
    EXPECT_EQ(thief->currentState, EnumTargetVisualState::lose)
        << "the thief's checker has an animation for weapons";
    EXPECT_FALSE(harness.Find("GiftOverMother")->activeSelf());
    EXPECT_EQ(mother->currentState, EnumTargetVisualState::idle)
        << "no animation for that tag: nothing is played";
    EXPECT_FALSE(ui->isLose);
}

TEST_F(BombTest, FallingIntoAContainerBurstsWithoutDamage) {
    Load("container");
    // Here the bomb is deactivated rather than destroyed, so Find still returns it and its active
    // flag is what to wait for.
    ASSERT_TRUE(StepUntil([&] { return !harness.Find("Bomb")->activeSelf(); }, 2.0f));
    harness.Step(2);
    EXPECT_EQ(BombSounds(), 1);
    SceneObject* effect = harness.Find("Explosion");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeInHierarchy());
    ASSERT_FALSE(Gone("Neighbour"));
    EXPECT_TRUE(harness.Find("Neighbour")->activeSelf());
    ExpectNear(Velocity("Neighbour"), {0.0f, 0.0f}, "nothing is pushed");
    EXPECT_EQ(level->nodeLostTotal, 0);
}

TEST_F(BombTest, TheEndOfARoomTargetLevelFreezesEveryBomb) {
    Load("freeze");
    harness.Advance(0.2f);
    EXPECT_FALSE(ui->CheckHasBombed()) << "the level is not lost: the end callbacks run";
    harness.Step(1);
    SceneObject* bomb = harness.Find("Bomb");
    // The height is compared with this value after a full second. With body and collider both
    // removed, neither gravity nor a touch can act on the bomb.
    const float y = bomb->position().y;
    harness.Advance(1.0f);
    EXPECT_FLOAT_EQ(bomb->position().y, y) << "frozen in place";
    EXPECT_EQ(bomb->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(bomb->GetComponent<CircleCollider>(), nullptr);

    harness.Find("Dropped")->SetActive(true);
    harness.Advance(1.5f);
    EXPECT_NE(harness.Find("Bomb"), nullptr) << "a frozen bomb can no longer go off";
    EXPECT_EQ(BombSounds(), 0);
}

// In this same level, destroying one bomb sets off the next. Unloading destroys them as well, yet
// must trigger neither a sound nor an effect.
TEST_F(BombTest, ALevelUnloadedWithItsBombsMakesNoExplosion) {
    Load("chain");
    ASSERT_TRUE(harness.LoadScenePath("stage"));
    harness.Step(2);
    EXPECT_EQ(BombSounds(), 0);
    EXPECT_EQ(harness.Find("Explosion"), nullptr);
}

}  // namespace
}  // namespace ph
