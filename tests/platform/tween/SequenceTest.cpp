/*
 * Plays sequences of tweens frame by frame and compares the object's position with values worked
 * out from the timeline. Items are added first and the first frame starts play, after which a
 * sequence accepts no more. Linear easing is used wherever a value is checked part way through a
 * tween, so that it follows by simple proportion; 60 steps make one second.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

class SequenceTest : public ::testing::Test {
  protected:
    HeadlessHarness harness;
    // Members are built in the order declared, so the harness must stay above this line for Create
    // to run with it in place.
    SceneObject* object = SceneObject::Create("Moving");

    Tween Linear(Tween t) { return t.WithEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallsRunAtTheirTimes) {
    std::vector<float> callTimes;
    bool completed = false;
    Sequence s = Tweens::NewSequence(object);
    // Append and AppendInterval move the end of the sequence; Join starts together with the last
    // appended item, while Insert and InsertCall take a time from the start. The call added last
    // is thus the first to run.
    s.Append(Linear(Tweens::MoveLocalX(object, 1.0f, 1.0f)))            // 0 .. 1
        .Join(Linear(Tweens::MoveLocalY(object, 2.0f, 0.5f)))           // 0 .. 0.5
        .Insert(0.25f, Linear(Tweens::MoveLocalZ(object, 4.0f, 0.5f)))  // 0.25 .. 0.75
        .AppendInterval(0.5f)                                           // 1 .. 1.5
        .AppendCall([&] { callTimes.push_back(Time::time()); })         // 1.5
        .Append(Linear(Tweens::MoveLocalX(object, 3.0f, 1.0f)))         // 1.5 .. 2.5, from x = 1
        .InsertCall(0.5f, [&] { callTimes.push_back(Time::time()); });
    s.WhenCompleted([&] { completed = true; });

    // x is half of 1, y has ended on exactly 2, and z is (0.5 - 0.25) / 0.5 of 4, which is 2.
    harness.Step(30);  // 0.5 s
    EXPECT_NEAR(object->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(object->localPosition().y, 2.0f);
    EXPECT_NEAR(object->localPosition().z, 2.0f, 1e-4f);
    harness.Step(45);  // 1.25 s: in the interval
    EXPECT_EQ(object->localPosition(), Vec3(1.0f, 2.0f, 4.0f));
    harness.Step(45);  // 2.0 s: the last tween started from where the first ended
    EXPECT_NEAR(object->localPosition().x, 2.0f, 1e-4f);
    EXPECT_FALSE(completed);
    harness.Step(30);  // 2.5 s
    EXPECT_TRUE(completed);
    EXPECT_EQ(object->localPosition().x, 3.0f);
    ASSERT_EQ(callTimes.size(), 2u);
    // A call runs during a frame, so its recorded time may be off by up to one frame.
    EXPECT_NEAR(callTimes[0], 0.5f, 1.0f / 60.0f);
    EXPECT_NEAR(callTimes[1], 1.5f, 1.0f / 60.0f);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(SequenceTest, ForeverHopRestsAtItsStartBetweenHops) {
    // Wait 1 s, up 20 over 0.5 s, back down over 0.5 s; forever.
    object->SetLocalPosition({0.0f, 5.0f, 0.0f});
    int hopsDown = 0;
    Sequence hop = Tweens::NewSequence(object);
    // One cycle is 1 + 0.5 + 0.5 = 2 s, or 120 frames, which equals the 54 + 36 + 30 steps below,
    // so each pass of the loop meets the same point of a cycle. The completion belongs to the
    // inner tween and runs once per cycle, though the sequence itself does not complete.
    hop.AppendInterval(1.0f)
        .Append(Tweens::MoveLocalY(object, 25.0f, 0.5f).WithEase(Ease::OutBack))
        .Append(Tweens::MoveLocalY(object, 5.0f, 0.5f).WithEase(Ease::OutBounce).WhenCompleted([&] {
            ++hopsDown;
        }));
    hop.WithLoops(Tween::kForever);
    for (int cycle = 0; cycle < 3; ++cycle) {
        harness.Step(54);  // inside the wait of this cycle
        EXPECT_EQ(object->localPosition().y, 5.0f) << "cycle " << cycle;
        harness.Step(36);  // 1.5 s into the cycle: at the top
        EXPECT_NEAR(object->localPosition().y, 25.0f, 1e-3f) << "cycle " << cycle;
        harness.Step(30);
        EXPECT_EQ(hopsDown, cycle + 1);
    }
    EXPECT_TRUE(hop.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsAndLoopsCount) {
    std::vector<float> marks;
    bool completed = false;
    Sequence s = Tweens::NewSequence();
    // x goes from 0 to 2 to 6 in 1 s, then back. At 1.25 s the sequence is back at its 0.75 s
    // point, giving 2 + 4 * 0.5 = 4; at 1.75 s it is at 0.25 s, giving 1.
    s.Append(Linear(Tweens::MoveLocalX(object, 2.0f, 0.5f)))
        .AppendCall([&] { marks.push_back(object->localPosition().x); })
        .Append(Linear(Tweens::MoveLocalX(object, 6.0f, 0.5f)));
    s.WithLoops(2, LoopMode::Yoyo).WhenCompleted([&] { completed = true; });
    harness.Step(75);  // 1.25 s: back half way through the second tween
    EXPECT_NEAR(object->localPosition().x, 4.0f, 1e-4f);
    harness.Step(30);  // 1.75 s: back through the first tween
    EXPECT_NEAR(object->localPosition().x, 1.0f, 1e-4f);
    EXPECT_FALSE(completed);
    harness.Step(15);
    EXPECT_TRUE(completed);
    EXPECT_EQ(object->localPosition().x, 0.0f);
    // The call in the middle ran going out and coming back.
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(SequenceTest, IncrementalSequenceGoesOnFromWhereItEnded) {
    Sequence s = Tweens::NewSequence(object);
    // Each play adds 1 to x and 2 to y; three plays of 0.5 s fill the 90 frames and reach 3 and 6.
    s.Append(Linear(Tweens::MoveLocalX(object, 1.0f, 0.25f).AsRelative()))
        .Append(Linear(Tweens::MoveLocalY(object, 2.0f, 0.25f).AsRelative()));
    s.WithLoops(3, LoopMode::Incremental);
    harness.Step(90);
    EXPECT_NEAR(object->localPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(object->localPosition().y, 6.0f, 1e-4f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ASequenceThatHasBegunTakesNoMoreItems) {
    Sequence s = Tweens::NewSequence(object);
    s.Append(Tweens::MoveLocalX(object, 1.0f, 1.0f));
    harness.Step();
    Tween late = Tweens::MoveLocalY(object, 1.0f, 0.5f);
    s.Append(late);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "begun to play"));
    EXPECT_TRUE(late.IsActive());  // it runs on its own instead
    // 61 frames in all outlast both the sequence's 1 s and the refused tween's 0.5 s, so y = 1
    // shows that the refused tween played to its end.
    harness.Step(60);
    EXPECT_EQ(object->localPosition(), Vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace ph
