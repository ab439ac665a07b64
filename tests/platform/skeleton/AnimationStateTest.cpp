#include <gtest/gtest.h>

#include <optional>

#include "SkeletonTestScene.h"
#include "platform/log/Log.h"
#include "support/CaseNames.h"

namespace ph::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Type = AnimationEvent::Type;

class AnimationStateTest : public SkeletonTestScene {};

struct QueueCase {
    const char* what;
    const char* first;  // nullptr: the track starts empty
    bool firstLoops;
    float queueAt;  // seconds of play before the queue call
    float delay;
    float expectedStart;  // seconds from the first animation's start
};

void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << c.what;
}

class QueueTest : public SkeletonTestScene, public ::testing::WithParamInterface<QueueCase> {};

// A queued animation takes over when the one before it ends plus its delay:
// a one-shot at its duration, a loop at the end of the loop it is in, one
// that has already ended counts the delay from the queue call. The time a
// frame runs past the hand-over is carried into the new animation.
TEST_P(QueueTest, QueuedAnimationStartsAfterTheCurrentOnePlusItsDelay) {
    const QueueCase& c = GetParam();
    SkeletonPlayer* figure = Figure();
    ASSERT_NE(figure, nullptr);
    Listen(*figure);
    const float t0 = Time::time();
    if (c.first) {
        ASSERT_NE(figure->SetAnimation(0, c.first, c.firstLoops), nullptr);
    }
    harness.Advance(c.queueAt);
    auto queued = figure->AddAnimation(0, "blink", false, c.delay);
    ASSERT_NE(queued, nullptr);

    // Just before its time it has not started; soon after, it has.
    harness.Advance(t0 + c.expectedStart - Time::time() - kFrame * 1.5f);
    EXPECT_FALSE(queued->started()) << c.what;
    harness.Step(3);
    ASSERT_TRUE(queued->started()) << c.what;
    EXPECT_EQ(figure->CurrentAnimation(0), "blink");

    std::optional<float> startedAt;
    for (const Heard& h : HeardOf(Type::Start)) {
        if (h.animation == "blink") startedAt = h.time;
    }
    ASSERT_TRUE(startedAt.has_value());
    EXPECT_NEAR(*startedAt - t0, c.expectedStart, kFrame + 1e-4f) << c.what;
    // Carried time: the new entry is exactly as far along as the clock says.
    EXPECT_NEAR(queued->trackTime(), Time::time() - t0 - c.expectedStart, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueTest,
    ::testing::Values(
        QueueCase{"after a one-shot, with a delay", "jump", false, 0.0f, 0.5f, 0.75f},
        QueueCase{"after a loop: the end of the loop it is in", "wave", true, 0.3f, 0.2f, 1.2f},
        QueueCase{"after a loop in its second round", "wave", true, 1.5f, 0.0f, 2.0f},
        QueueCase{"after a one-shot that already ended", "jump", false, 0.5f, 0.25f, 0.75f},
        QueueCase{"on an empty track: after the delay", nullptr, false, 0.2f, 0.4f, 0.6f}),
    CaseNamedBy<&QueueCase::what>{});

// A queue of several entries plays them in turn, each after the one before.
TEST_F(AnimationStateTest, QueuedEntriesPlayInTurn) {
    SkeletonPlayer* figure = Figure();
    Listen(*figure);
    const float t0 = Time::time();
    figure->SetAnimation(0, "jump", false);        // 0 .. 0.25
    figure->AddAnimation(0, "blink", false, 0);    // 0.25 .. 0.75
    figure->AddAnimation(0, "jump", false, 0.1f);  // 0.85 .. 1.1
    EXPECT_EQ(figure->state()->QueuedCount(0), 2);
    harness.Advance(1.3f);
    auto starts = HeardOf(Type::Start);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].animation, "blink");
    EXPECT_NEAR(starts[1].time - t0, 0.25f, kFrame + 1e-4f);
    EXPECT_EQ(starts[2].animation, "jump");
    EXPECT_NEAR(starts[2].time - t0, 0.85f, kFrame + 1e-4f);
    EXPECT_EQ(figure->state()->QueuedCount(0), 0);
}

// Completion comes once for a one-shot, however long it then holds, and at
// the end of every loop of a looping animation.
TEST_F(AnimationStateTest, CompletionFiresOncePerLoop) {
    SkeletonPlayer* figure = Figure();
    Listen(*figure);
    const float t0 = Time::time();
    auto loop = figure->SetAnimation(0, "jump", true);  // 0.25 s a loop
    harness.Advance(1.05f);
    auto completes = HeardOf(Type::Complete);
    ASSERT_EQ(completes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(completes[i].animation, "jump");
        EXPECT_NEAR(completes[i].time - t0, 0.25f * (i + 1), kFrame + 1e-4f) << "loop " << i;
    }
    EXPECT_EQ(loop->completions(), 4);

    heard.clear();
    auto once = figure->SetAnimation(0, "jump", false);
    harness.Advance(2.0f);
    EXPECT_EQ(HeardOf(Type::Complete).size(), 1u);
    EXPECT_EQ(once->completions(), 1);
    // Held on its last frame: the body stays up.
    EXPECT_NEAR(figure->skeleton()->FindBone("body")->y, 1.0f, 1e-5f);
}

// Listeners stay until removed; they may start animations and add
// listeners while they are told, and a listener added then hears the next
// event, not the one being told.
TEST_F(AnimationStateTest, ListenersStayRegisteredAndMayChangeTheState) {
    SkeletonPlayer* figure = Figure();
    int chained = 0;
    int lateHeard = 0;
    bool addedLate = false;
    int id = figure->AddCompleteListener([&](const TrackEntry& entry) {
        if (entry.animationName() != "jump") return;
        ++chained;
        figure->SetAnimation(0, "blink", false);
        if (!addedLate) {
            addedLate = true;
            figure->AddCompleteListener([&](const TrackEntry&) { ++lateHeard; });
        }
    });
    figure->SetAnimation(0, "jump", false);
    harness.Advance(0.3f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(lateHeard, 0);  // added while "jump" completed
    EXPECT_EQ(figure->CurrentAnimation(0), "blink");
    harness.Advance(0.5f);
    EXPECT_EQ(lateHeard, 1);  // blink's completion

    figure->SetAnimation(0, "jump", false);  // the first listener is still there
    harness.Advance(0.3f);
    EXPECT_EQ(chained, 2);
    figure->RemoveListener(id);
    figure->SetAnimation(0, "jump", false);
    harness.Advance(0.3f);
    EXPECT_EQ(chained, 2);
    EXPECT_EQ(figure->state()->listenerCount(), 1);
}

// Clearing a track ends what plays there, drops its queue and lets the pose
// go back to the setup pose; the other tracks play on.
TEST_F(AnimationStateTest, ClearingTracks) {
    SkeletonPlayer* figure = Figure();
    Listen(*figure);
    figure->SetAnimation(0, "wave", true);
    figure->SetAnimation(1, "jump", true);
    figure->AddAnimation(1, "blink", false, 5.0f);
    harness.Advance(0.2f);
    Skeleton& s = *figure->skeleton();
    EXPECT_GT(s.FindBone("body")->y, 0.5f);
    EXPECT_GT(s.FindBone("arm")->rotation, 10.0f);

    figure->ClearTrack(1);
    EXPECT_EQ(figure->state()->GetCurrent(1), nullptr);
    EXPECT_EQ(figure->state()->QueuedCount(1), 0);
    ASSERT_FALSE(HeardOf(Type::End).empty());
    EXPECT_EQ(HeardOf(Type::End).back().animation, "jump");
    harness.Step(1);
    EXPECT_EQ(s.FindBone("body")->y, 0.0f);
    EXPECT_GT(s.FindBone("arm")->rotation, 10.0f);  // track 0 untouched
    EXPECT_EQ(figure->CurrentAnimation(0), "wave");

    figure->AddAnimation(0, "blink", false, 0.0f);
    figure->ClearTracks();
    EXPECT_EQ(figure->state()->GetCurrent(0), nullptr);
    harness.Advance(2.0f);
    for (const Heard& h : HeardOf(Type::Start)) EXPECT_NE(h.animation, "blink");
    EXPECT_EQ(s.FindBone("arm")->rotation, 0.0f);
    EXPECT_EQ(s.FindSlot("eyes")->attachmentName(), "eyes_open");
}

// An unknown animation or skin name is a warning and changes nothing.
TEST_F(AnimationStateTest, MissingNameWarnsAndLeavesTheStateAsItWas) {
    SkeletonPlayer* figure = Figure();
    auto wave = figure->SetAnimation(0, "wave", true);
    figure->AddAnimation(0, "jump", false, 0.0f);
    harness.Advance(0.3f);
    const float before = wave->trackTime();
    harness.log().Clear();

    EXPECT_EQ(figure->SetAnimation(0, "no_such_animation", false), nullptr);
    EXPECT_EQ(figure->AddAnimation(0, "no_such_animation", true, 0.0f), nullptr);
    EXPECT_FALSE(figure->SetSkin("no_such_skin"));
    EXPECT_EQ(figure->SetAnimation(99, "wave", false), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "no_such_animation"))
        << harness.log().Text();
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "no_such_skin"));
    EXPECT_EQ(harness.log().Count(LogLevel::Warning), 4);

    EXPECT_EQ(figure->state()->GetCurrent(0), wave);
    EXPECT_EQ(wave->trackTime(), before);
    EXPECT_EQ(figure->state()->QueuedCount(0), 1);
    EXPECT_EQ(figure->skinName(), "default");
    harness.Step(1);
    EXPECT_NEAR(wave->trackTime(), before + kFrame, 1e-5f);

    // A component without skeleton data says so and does nothing.
    SceneObject* empty = SceneObject::Create("Empty");
    auto* player = empty->AddComponent<SkeletonPlayer>();
    EXPECT_EQ(player->SetAnimation(0, "wave", true), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "no skeleton data"));
    harness.Step(2);
}

// The state's time scale and the game's both slow the animation down; 0
// holds it.
TEST_F(AnimationStateTest, TimeScale) {
    SkeletonPlayer* figure = Figure();
    Listen(*figure);
    const float t0 = Time::time();
    figure->SetTimeScale(0.5f);
    figure->SetAnimation(0, "jump", false);
    harness.Advance(0.6f);
    auto completes = HeardOf(Type::Complete);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_NEAR(completes[0].time - t0, 0.5f, kFrame + 1e-4f);

    auto wave = figure->SetAnimation(0, "wave", true);
    figure->SetTimeScale(1.0f);
    Time::SetTimeScale(0.0f);
    harness.Advance(0.5f);
    EXPECT_EQ(wave->trackTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    figure->SetTimeScale(0.0f);
    harness.Advance(0.5f);
    EXPECT_EQ(wave->trackTime(), 0.0f);
}

}  // namespace
}  // namespace ph::test
