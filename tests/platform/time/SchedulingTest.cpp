/*
 * Runs named calls and coroutine routines under simulated time and checks when they finish and
 * what ends them early. Tests attach components to scene objects, start waits, then move the clock
 * by Advance in seconds or Step in frames of 1/60 s. RoutineHost raises a counter only after a
 * wait returns, so a counter still at zero means the routine is waiting or was stopped. Googletest
 * builds a new fixture, and with it a new harness, for each test.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"
#include "support/LifecycleRecorder.h"

namespace ph {
namespace {

using test::LifecycleRecorder;

// Counts routine progress so tests can see which waits finished.
class RoutineHost : public Component {
  public:
    int scaledDone = 0;
    int unscaledDone = 0;
    int framesDone = 0;
    int chainDone = 0;

    Routine Scaled(float s) {
        co_await WaitSeconds(s);
        ++scaledDone;
    }
    Routine Unscaled(float s) {
        co_await WaitUnscaledSeconds(s);
        ++unscaledDone;
    }
    Routine Frames(int n) {
        co_await WaitFrames(n);
        ++framesDone;
    }
    // The inner routines are awaited directly rather than started, so Chain goes on only after
    // each has run to its end. unscaledDone therefore rises before the two-frame wait begins, and
    // a test can tell the two stages apart.
    Routine Chain() {
        co_await Unscaled(0.25f);
        co_await Frames(2);
        ++chainDone;
    }
};
PH_REGISTER_COMPONENT(RoutineHost) {}

class SchedulingTest : public ::testing::Test {
  protected:
    HeadlessHarness harness;
};

TEST_F(SchedulingTest, ANamedCallScheduledAgainReplacesThePendingOne) {
    auto* r = SceneObject::Create("R")->AddComponent<LifecycleRecorder>();
    r->ScheduleCall("Ping", 1.0f);
    harness.Advance(0.5f);
    r->ScheduleCall("Ping", 1.0f);
    EXPECT_TRUE(r->IsCallPending("Ping"));
    harness.Advance(0.95f);  // 1.45 s: the first schedule would have run at 1.0 s
    EXPECT_EQ(r->pings, 0);
    harness.Advance(0.1f);  // 1.55 s: one second after the second schedule
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->IsCallPending("Ping"));
    // Two more seconds show that the replaced schedule left nothing behind to fire later.
    harness.Advance(2.0f);
    EXPECT_EQ(r->pings, 1);
}

TEST_F(SchedulingTest, CancelledAndDestroyedOwnersRunNoCalls) {
    auto* a = SceneObject::Create("A")->AddComponent<LifecycleRecorder>();
    auto* b = SceneObject::Create("B")->AddComponent<LifecycleRecorder>();
    a->ScheduleCall("Ping", 0.2f);
    b->ScheduleCall("Ping", 0.2f);
    a->CancelCall("Ping");
    SceneObject::Destroy(b->object());
    harness.Advance(1.0f);
    EXPECT_EQ(a->pings, 0);
    EXPECT_FALSE(a->IsCallPending("Ping"));
}

TEST_F(SchedulingTest, ScaledWaitsPauseAtTimeScaleZeroAndUnscaledOnesGoOn) {
    auto* host = SceneObject::Create("Host")->AddComponent<RoutineHost>();
    auto* r = SceneObject::Create("R")->AddComponent<LifecycleRecorder>();
    host->StartRoutine(host->Scaled(0.5f));
    host->StartRoutine(host->Unscaled(0.5f));
    host->StartRoutine(host->Frames(3));
    r->ScheduleCall("Ping", 0.5f);
    // Stopped before the first frame, so scaled time stays at exactly 0 and the scaled 0.5 s waits
    // still have their full length left when the scale returns to 1.
    Time::SetTimeScale(0.0f);
    harness.Advance(1.0f);
    EXPECT_EQ(host->scaledDone, 0);
    EXPECT_EQ(r->pings, 0) << "named calls count scaled time";
    EXPECT_EQ(host->unscaledDone, 1);
    EXPECT_EQ(host->framesDone, 1);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1.0f);
    harness.Advance(0.55f);
    EXPECT_EQ(host->scaledDone, 1);
    EXPECT_EQ(r->pings, 1);
}

TEST_F(SchedulingTest, RoutinesAwaitOtherRoutinesAndStopWithTheirObject) {
    auto* host = SceneObject::Create("Host")->AddComponent<RoutineHost>();
    host->StartRoutine(host->Chain());
    harness.Advance(0.2f);
    EXPECT_EQ(host->unscaledDone, 0);
    // About 0.05 s, or three frames, is left of the 0.25 s wait. Stepping singly stops on the
    // frame that ends it, before the chain's two-frame wait can also run out.
    for (int i = 0; i < 6 && host->unscaledDone == 0; ++i) harness.Step(1);
    EXPECT_EQ(host->unscaledDone, 1);
    EXPECT_EQ(host->chainDone, 0) << "the chain still waits its frames";
    harness.Step(3);
    EXPECT_EQ(host->chainDone, 1);

    RoutineId id = host->StartRoutine(host->Scaled(0.1f));
    host->StopRoutine(id);
    // The first routine is ended by its id, this one by deactivation. Either would raise
    // scaledDone, so the final zero covers both ways and shows that reactivation resumes nothing.
    host->StartRoutine(host->Scaled(0.1f));
    host->object()->SetActive(false);  // deactivation ends routines
    host->object()->SetActive(true);
    harness.Advance(0.5f);
    EXPECT_EQ(host->scaledDone, 0);
}

TEST_F(SchedulingTest, ARoutineKeptWhileInactiveOutlivesDeactivation) {
    auto* host = SceneObject::Create("Host")->AddComponent<RoutineHost>();
    host->StartRoutineKeptWhileInactive(host->Unscaled(0.2f));
    host->StartRoutine(host->Scaled(0.2f));
    host->object()->SetActive(false);
    harness.Advance(0.3f);
    EXPECT_EQ(host->unscaledDone, 1) << "it went on while the object was inactive";
    EXPECT_EQ(host->scaledDone, 0) << "an ordinary routine still stops";
}

}  // namespace
}  // namespace ph
