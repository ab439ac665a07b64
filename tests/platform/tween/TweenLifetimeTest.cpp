/*
 * Checks what ends a tween or delayed call before its time and what must not: kills, destroyed
 * targets, a stopped clock, callbacks that change the set of tweens, and the end of the engine
 * itself. Tests start tweens on scene objects or on the Fader component, interfere after some
 * frames, then step past the normal end to see whether values still move or callbacks still run. A
 * tween is found through its exact target, so an object and a component on it count as two
 * targets. Handles stay usable after their tween is gone and then report it as inactive.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Stands in for a widget with an alpha: the kind of component other
// subsystems write shortcut tweens for.
class Fader : public Component {
  public:
    float alpha = 0.0f;
    int fadesCompleted = 0;

    // The component is the target here, so IsTweening and KillTweensOf must be given the Fader,
    // not its object. The getter and setter hold a bare this, which relies on the tween ending
    // when the component dies.
    Tween FadeTo(float end, float seconds) {
        return Tweens::FloatValue(
            this, [this] { return alpha; }, [this](float a) { alpha = a; }, end, seconds);
    }
    // Covers the screen, then runs the action; a new fade replaces a running one.
    void FadeIn(std::function<void()> action) {
        // The kill comes first so that the old fade neither writes alpha alongside the new one nor
        // runs its action. Resetting alpha then gives every fade the full way from 0 to 1.
        Tweens::KillTweensOf(this);
        alpha = 0.0f;
        // The action is captured by copy because the parameter is gone long before the fade
        // completes half a second later.
        FadeTo(1.0f, 0.5f).WithEase(Ease::Linear).WhenCompleted([this, action] {
            ++fadesCompleted;
            // Calling an empty std::function throws, so a fade without an action has to skip the
            // call.
            if (action) action();
        });
    }
};

class TweenLifetimeTest : public ::testing::Test {
  protected:
    HeadlessHarness harness;
};

TEST_F(TweenLifetimeTest, KillingAFadeMidwaySkipsItsCompletion) {
    Fader* fader = SceneObject::Create("Fade")->AddComponent<Fader>();
    int firstRan = 0, secondRan = 0;
    fader->FadeIn([&] { ++firstRan; });
    // 15 frames are 0.25 s, half of the 0.5 s fade.
    harness.Step(15);
    EXPECT_TRUE(Tweens::IsTweening(fader));
    EXPECT_NEAR(fader->alpha, 0.5f, 1e-4f);
    fader->FadeIn([&] { ++secondRan; });  // replaces the running fade
    harness.Step(30);
    EXPECT_EQ(firstRan, 0);
    EXPECT_EQ(secondRan, 1);
    EXPECT_EQ(fader->fadesCompleted, 1);
    EXPECT_EQ(fader->alpha, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(fader));

    // Killing stops the value where it is.
    Tween t = fader->FadeTo(0.0f, 1.0f).WithEase(Ease::Linear).WhenCompleted([&] { ++firstRan; });
    harness.Step(30);
    EXPECT_EQ(Tweens::KillTweensOf(fader), 1);
    float stopped = fader->alpha;
    EXPECT_NEAR(stopped, 0.5f, 1e-4f);
    EXPECT_FALSE(t.IsActive());
    harness.Step(60);
    EXPECT_EQ(fader->alpha, stopped);
    EXPECT_EQ(firstRan, 0);
}

TEST_F(TweenLifetimeTest, KillingATargetLeavesOtherTargetsAndSequencesHoldingItDie) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    Fader* fader = a->AddComponent<Fader>();
    Tweens::MoveLocalX(a, 5.0f, 1.0f);
    fader->FadeTo(1.0f, 1.0f);
    Tweens::MoveLocalX(b, 5.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveLocalY(b, 1.0f, 0.5f)).Append(Tweens::ScaleX(a, 2.0f, 0.5f));
    // Four are running: one move on each object, the fade, and the sequence. The sequence counts
    // once, and the two tweens inside it are not counted separately.
    harness.Step();
    EXPECT_EQ(Tweens::RunningCount(), 4);
    // The object's tweens and the sequence with one of them; not its component's.
    EXPECT_EQ(Tweens::KillTweensOf(a), 2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(fader));
    // b lost its part in the sequence but still has its own move, so it remains a target.
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_FALSE(Tweens::IsTweening(a));
}

TEST_F(TweenLifetimeTest, UnscaledTweensRunWhileTimeIsStoppedAndScaledOnesWait) {
    SceneObject* popup = SceneObject::Create("Popup");
    SceneObject* level = SceneObject::Create("Level");
    popup->SetLocalScale({0.0f, 0.0f, 0.0f});
    bool scaledStarted = false;
    bool shown = false;
    bool delayedRan = false;
    // Time stops before the tweens are made, so the scaled one gets no time at all and its start
    // callback must stay silent. The popup needs 0.25 s of unscaled time, which is 15 frames.
    Time::SetTimeScale(0.0f);
    Tweens::Scale(popup, 1.0f, 0.25f).WithEase(Ease::OutBack).InUnscaledTime().WhenCompleted([&] {
        shown = true;
    });
    Tweens::MoveLocalX(level, 3.0f, 0.25f).WhenStarted([&] { scaledStarted = true; });
    Tweens::DelayedCall(1.0f, [&] { delayedRan = true; });
    harness.Step(15);
    EXPECT_TRUE(shown);
    EXPECT_EQ(popup->localScale(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(scaledStarted);
    EXPECT_EQ(level->localPosition().x, 0.0f);
    // 60 frames have now passed since the delayed call was made, which is its full 1 s.
    harness.Step(45);
    EXPECT_TRUE(delayedRan);  // delayed calls count unscaled time
    EXPECT_EQ(level->localPosition().x, 0.0f);

    Time::SetTimeScale(0.5f);  // the scaled tween now takes 0.5 s of frames
    // At half speed 0.25 s of scaled time needs 30 frames: 29 must fall short, and the next one
    // must land exactly on 3.
    harness.Step(29);
    EXPECT_LT(level->localPosition().x, 3.0f);
    harness.Step(1);
    EXPECT_EQ(level->localPosition().x, 3.0f);
}

TEST_F(TweenLifetimeTest, DelayedCallsAreNotCancelledByKillsButSkipForADeadOwner) {
    SceneObject* effect = SceneObject::Create("Effect");
    Fader* owner = SceneObject::Create("Owner")->AddComponent<Fader>();
    int free = 0, owned = 0;
    Tweens::DelayedCall(0.5f, [&] { ++free; });
    Tweens::DelayedCall(effect, 0.5f, [&] { ++free; });
    // The owner only decides whether the call may still run. Here the owner is the component,
    // which dies with its object below, so this call is skipped while the one owned by effect
    // runs.
    Tweens::DelayedCall(owner, 0.5f, [&] { ++owned; });
    // A delayed call is not counted as a tween of its owner, hence the 0; KillAll leaves it
    // pending too.
    EXPECT_EQ(Tweens::KillTweensOf(effect), 0);
    Tweens::KillAll();
    SceneObject::Destroy(owner->object());
    harness.Step(29);
    EXPECT_EQ(free, 0);
    harness.Step(1);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(owned, 0);
    harness.Step(60);
    EXPECT_EQ(free, 2);  // once only
}

TEST_F(TweenLifetimeTest, DestroyedTargetsEndTheirTweensSilently) {
    SceneObject* piece = SceneObject::Create("Piece");
    Fader* fader = piece->AddComponent<Fader>();
    SceneObject* other = SceneObject::Create("Other");
    int steps = 0, completions = 0, sequenceCalls = 0;
    Tween move =
        Tweens::MoveLocalX(piece, 10.0f, 1.0f).WhenStepped([&] { ++steps; }).WhenCompleted([&] {
            ++completions;
        });
    fader->FadeTo(1.0f, 1.0f).WhenCompleted([&] { ++completions; });
    Tweens::PunchScale(piece, {0.2f, 0.2f, 0.0f}, 1.0f).WhenCompleted([&] { ++completions; });
    // A sequence that only partly animates the piece dies with it too.
    Sequence s = Tweens::NewSequence();
    // The call would be due at 0.5 s, when the first tween ends. It depends on other alone, yet it
    // must not run, because the death of piece ends the whole sequence and not just the last
    // tween.
    s.Append(Tweens::MoveLocalY(other, 1.0f, 0.5f))
        .AppendCall([&] { ++sequenceCalls; })
        .Append(Tweens::MoveLocalY(piece, 1.0f, 0.5f));
    s.WhenCompleted([&] { ++completions; });
    harness.Step(10);
    // Taken before Destroy and compared for equality later: no step may run even in the frame in
    // which the piece still exists in memory.
    int stepsBefore = steps;
    SceneObject::Destroy(piece);  // freed at the end of the next frame
    // Two seconds outlast every tween made above, so a survivor would have completed by now.
    harness.Step(120);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sequenceCalls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::RunningCount(), 0);
    // Tweens asked for on a dead or missing object are simply not made.
    EXPECT_FALSE(Tweens::MoveLocalX(nullptr, 1.0f, 1.0f).IsActive());
}

TEST_F(TweenLifetimeTest, CallbacksMayKillAndMakeTweensWhileTweensRun) {
    SceneObject* pin = SceneObject::Create("Pin");
    bool shakeDone = false;
    // The shake: out over 0.05 s, then back over 0.05 s from the completion.
    Tween out = Tweens::MoveLocalX(pin, -0.2f, 0.05f).WithEase(Ease::Linear);
    // The way back is created inside a completion callback, while the engine is working through
    // its tweens. It must start without losing a frame, since the test allows 3 frames for each
    // 0.05 s half.
    out.WhenCompleted([&] {
        Tweens::MoveLocalX(pin, 0.0f, 0.05f).WithEase(Ease::Linear).WhenCompleted([&] {
            shakeDone = true;
        });
    });
    // A tween that kills itself and another one from its own step.
    SceneObject* a = SceneObject::Create("A");
    Tween victim = Tweens::MoveLocalY(a, 1.0f, 1.0f);
    Tween killer = Tweens::MoveLocalX(a, 1.0f, 1.0f);
    // KillTweensOf ends both tweens on a, including the one whose callback is running, so
    // victim.Kill() then acts on a handle that is already dead. Both have to be tolerated.
    killer.WhenStepped([&] {
        Tweens::KillTweensOf(a);
        victim.Kill();
    });
    harness.Step(3);
    EXPECT_EQ(pin->localPosition().x, -0.2f);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(victim.IsActive());
    harness.Step(3);
    EXPECT_TRUE(shakeDone);
    EXPECT_EQ(pin->localPosition().x, 0.0f);
}

// A plain TEST without the fixture, because the test itself decides when each harness begins and
// ends.
TEST(TweenEngineTest, EachEngineStartsWithoutTweens) {
    // Declared outside the block so that the handle outlives the engine that made its tween.
    Tween old;
    {
        HeadlessHarness first;
        SceneObject* o = SceneObject::Create("O");
        old = Tweens::MoveLocalX(o, 1.0f, 100.0f).WithLoops(Tween::kForever);
        Tweens::DelayedCall(0.1f, [] { FAIL() << "a delayed call outlived its engine"; });
        // Only the tween is counted; the pending delayed call is not.
        EXPECT_EQ(Tweens::RunningCount(), 1);
    }
    HeadlessHarness second;
    EXPECT_EQ(Tweens::RunningCount(), 0);
    EXPECT_FALSE(old.IsActive());
    old.Kill();  // harmless
    // 12 frames are 0.2 s, past the 0.1 s of the first engine's delayed call, so a leftover would
    // run here and fail the test.
    second.Step(12);
}

}  // namespace
}  // namespace ph
