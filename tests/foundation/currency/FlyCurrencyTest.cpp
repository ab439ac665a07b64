/*
 * Plays the coin fly effect in a headless engine and checks it through what it leaves behind: icon
 * children under the effect object, coin sounds in the silent audio backend, and the completion
 * callback. Show creates the icons at once, they burst around a start point, then fly and land one
 * by one, and the callback runs once for the whole group. Time moves only when a test steps or
 * advances the harness, so the landing window can be checked closely. The effect is reached
 * through its manager's shared instance, which SetUp must create first.
 */
#include "foundation/currency/FlyCurrency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/camera/CameraMainRef.h"
#include "foundation/currency/FlyCurrencyManager.h"
#include "foundation/sound/SoundManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/Camera.h"

namespace ph {
namespace {

// Counts one-shot plays of the coin clip since the recorder was last cleared; other clips and
// other kinds of audio event are ignored.
int CoinSounds(SilentAudioBackend& recorder) {
    int n = 0;
    for (const AudioEvent& e : recorder.events()) {
        if (e.kind == AudioEvent::Kind::OneShot && e.clip == "sounds/sfx/coin") ++n;
    }
    return n;
}

// The run's coin fly effect (from its template) with the game's sound manager.
class FlyCurrencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(harness.Instantiate("sounds/SoundManager"), nullptr);
        ASSERT_NE(harness.Instantiate("templates/ui/FlyCurrencyManager"), nullptr);
        ASSERT_NE(FlyCurrencyManager::instance, nullptr);
        fly = FlyCurrencyManager::instance->flyCurrency.get();
        ASSERT_NE(fly, nullptr);
        recorder = AudioSystem::Current()->recorder();
        ASSERT_NE(recorder, nullptr);
        // Lets start-up finish before the recorder is cleared, so sounds made while the templates
        // come up are not counted as landings.
        harness.Step(1);
        recorder->Clear();
    }

    // Six icons in flight make eight children. The points come first, so the icons start at child
    // index 2, which the tests below rely on.
    int FlyingIcons() const { return fly->object()->childCount() - 2; }  // less the two points

    HeadlessHarness harness;
    FlyCurrency* fly = nullptr;
    SilentAudioBackend* recorder = nullptr;
};

TEST_F(FlyCurrencyTest, SixIconsLandWithSixCoinSoundsAndOneCallback) {
    ASSERT_EQ(fly->quantity, 6);
    int calls = 0;
    float calledAt = -1.0f;
    float shownAt = Time::time();
    fly->Show([&] {
        ++calls;
        calledAt = Time::time();
    });
    EXPECT_EQ(FlyingIcons(), 6);
    // The two advances stop at 1.45 s and 1.95 s, on either side of the landing window: nothing
    // may have landed at the first stop, and all six icons must have landed by the second.
    harness.Advance(1.45f);
    EXPECT_EQ(CoinSounds(*recorder), 0) << "no icon can land before 1.51 s";
    EXPECT_EQ(calls, 0);
    harness.Advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(calledAt - shownAt, 1.5f);
    EXPECT_LE(calledAt - shownAt, 1.87f);
    EXPECT_EQ(CoinSounds(*recorder), 6);
    // A landed icon is destroyed, and it leaves the child list only once another frame has run.
    harness.Step(1);
    EXPECT_EQ(FlyingIcons(), 0) << "landed icons are gone";
}

TEST_F(FlyCurrencyTest, IconsBurstAroundTheTargetAndTheTargetStaysTheStartPoint) {
    SceneObject* button = SceneObject::Create("ButtonClaim", fly->object()->parent());
    button->SetPosition({300.0f, 700.0f, 0.0f});
    // The empty callback is allowed. The target given here replaces the start point and remains in
    // place for later calls that name none.
    fly->Show({}, button);
    EXPECT_EQ(fly->startPoint.get(), button);
    harness.Advance(0.3f);
    ASSERT_EQ(FlyingIcons(), 6);
    for (int i = 2; i < fly->object()->childCount(); ++i) {
        Vec3 p = fly->object()->GetChild(i)->position();
        // Ease-out-back overshoots on the way, but ends inside the bound.
        EXPECT_LE(std::abs(p.x - 300.0f), fly->bound + 1e-3f);
        EXPECT_LE(std::abs(p.y - 700.0f), fly->bound + 1e-3f);
    }
    harness.Advance(2.0f);
    EXPECT_EQ(CoinSounds(*recorder), 6);
    FlyCurrencyManager::instance->ShowFlyCurrency();  // no callback, same start
    harness.Advance(2.0f);
    // The recorder is not cleared between the two runs, so the total is 6 + 6 = 12.
    EXPECT_EQ(CoinSounds(*recorder), 12);
}

TEST_F(FlyCurrencyTest, AWorldTargetBurstsFromWhereTheCameraShowsIt) {
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<Camera>();
    eye->AddComponent<CameraMainRef>();
    SceneObject* chest = SceneObject::Create("Chest");
    chest->SetPosition({2.0f, -1.0f, 0.0f});
    fly->Show({}, chest);
    // No frame has run since Show, so the icons still sit exactly on the start point and have not
    // begun to spread.
    ASSERT_EQ(FlyingIcons(), 6);
    // 100 design pixels a world unit, the camera at the screen's centre.
    Vec3 p = fly->object()->GetChild(2)->position();
    // The centre of the 1080 by 1920 screen is (540, 960). The chest is 2 units right of and 1
    // below the camera, giving 540 + 200 = 740 and 960 - 100 = 860.
    EXPECT_NEAR(p.x, 740.0f, 1e-2f);
    EXPECT_NEAR(p.y, 860.0f, 1e-2f);
}

TEST_F(FlyCurrencyTest, NothingToFlyStillLetsTheRewardScreenGoOn) {
    fly->quantity = 0;
    int calls = 0;
    fly->Show([&] { ++calls; });
    // With no icon to land, nothing later could trigger the callback, so Show must run it before
    // returning; no step is taken here.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FlyingIcons(), 0);
}

TEST_F(FlyCurrencyTest, ASecondManagerRemovesItself) {
    Handle<SceneObject> second = harness.Instantiate("templates/ui/FlyCurrencyManager");
    ASSERT_TRUE(second);
    // The handle turns false when its object is destroyed, which takes a step. The instance must
    // still be the first manager, with the same effect.
    harness.Step(1);
    EXPECT_FALSE(second) << "the later manager's object is gone";
    ASSERT_NE(FlyCurrencyManager::instance, nullptr);
    EXPECT_EQ(FlyCurrencyManager::instance->flyCurrency.get(), fly);
}

}  // namespace
}  // namespace ph
