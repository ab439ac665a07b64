/*
 * Checks the values a single tween produces: easing curves, loops, delays, relative and reversed
 * starts, transform and plain values, punches and early completion. A tween reads its current
 * value through a getter and writes through a setter on each step; tests build one with chained
 * options, step a known number of 1/60 s frames and compare with values worked out by hand.
 * Part-way values are compared with a tolerance, while end values are usually compared exactly,
 * since a finished tween must land on its target without rounding drift. Variables captured by
 * these tweens have to stay in place while the tweens run.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// A value that tweens reach through a getter and a setter.
struct Box {
    float value = 0.0f;
    // The tween keeps this box's address as its target and inside both lambdas, so a Box must not
    // be moved or destroyed while its tween is running.
    Tween To(float end, float seconds) {
        return Tweens::FloatValue(
            TweenTarget::Plain(this), [this] { return value; }, [this](float v) { value = v; }, end,
            seconds);
    }
};

class TweenTest : public ::testing::Test {
  protected:
    HeadlessHarness harness;
};

// t is the elapsed fraction of a 1 s tween. It has to be 0.25, 0.5 or 0.75, because the test
// samples only at those quarters; with another value a case would get no check on its way, just
// the one at the end.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves at quarter points.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.25f},           {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},           {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},       {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},         {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},         {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},      {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},         {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},      {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},  {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.25f, 0.4726563f},   {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::OutBounce, 0.75f, 0.9726563f},   {Ease::InOutBounce, 0.75f, 0.8828125f},
    {Ease::OutElastic, 0.75f, 1.0055243f},  {Ease::InOutCubic, 0.75f, 0.9375f},
};

TEST_F(TweenTest, EasesFollowTheirCurvesThroughTheFrameLoop) {
    // One 1 s tween from 0 to 1 per case, all sampled in the same run.
    std::vector<Box> boxes(std::size(kEaseCases));
    // The vector has its full size before the first tween is made. Growing it later could
    // reallocate the boxes and leave the captured addresses dangling.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].To(1.0f, 1.0f).WithEase(kEaseCases[i].ease);
    }
    int frameAt = 0;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        int frame = quarter * 15;
        // Step takes a number of frames to go forward, not a frame to reach, so the frames already
        // played are subtracted; that gives 15 each time.
        harness.Step(frame - frameAt);
        frameAt = frame;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const EaseCase& c = kEaseCases[i];
            // Skips cases meant for another quarter. At frame 30, for example, 30 / 60 = 0.5, so
            // only cases with t = 0.5 are compared.
            if (std::fabs(c.t - frame / 60.0f) > 1e-6f) continue;
            EXPECT_NEAR(boxes[i].value, c.expected, 2e-5f) << Easing::Name(c.ease) << " at " << c.t;
        }
    }
    // Frame 60 ends all the tweens. Curves that overshoot or swing on the way must also finish on
    // exactly 1.
    harness.Step(15);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].value, 1.0f) << Easing::Name(kEaseCases[i].ease) << " ends on 1";
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndLandsExactly) {
    Box box;
    int completed = 0;
    // No ease is set, so the middle value reveals the default. For out-quad it is 0.3 * t * (2 -
    // t), about 0.2216 at t = 22/45.
    box.To(0.3f, 0.75f).WhenCompleted([&] { ++completed; });
    harness.Step(22);  // 22/45 of the way
    float t = 22.0f / 45.0f;
    EXPECT_NEAR(box.value, 0.3f * t * (2.0f - t), 1e-5f);
    // Frame 44 is one short of the end, which catches a completion that comes a frame early.
    harness.Step(22);
    EXPECT_EQ(completed, 0);
    harness.Step(1);  // 45 frames of 1/60 s: 0.75 s
    EXPECT_EQ(box.value, 0.3f);
    EXPECT_EQ(completed, 1);
    // Half a second of further frames shows that a finished tween is not completed again.
    harness.Step(30);
    EXPECT_EQ(completed, 1);
}

// loops counts all plays, the first included. With 0 to 10, two yoyo plays go out and back and end
// at 0, while three end at 10. Incremental adds 10 per play, so the middle of its second play is
// 10 + 5 = 15 and three plays end at 30.
struct LoopCase {
    int loops;
    LoopMode mode;
    float midValue;  // at 0.75 s: the middle of the second loop
    float endValue;
};

TEST_F(TweenTest, LoopCountsAndModesEndWhereTheyShould) {
    // 0 -> 10 over 0.5 s, linear.
    const LoopCase cases[] = {
        {1, LoopMode::Restart, 10.0f, 10.0f},     {3, LoopMode::Restart, 5.0f, 10.0f},
        {2, LoopMode::Yoyo, 5.0f, 0.0f},          {3, LoopMode::Yoyo, 5.0f, 10.0f},
        {3, LoopMode::Incremental, 15.0f, 30.0f},
    };
    std::vector<Box> boxes(std::size(cases));
    std::vector<int> starts(boxes.size()), completions(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The counters are captured by reference and i by value, since the callbacks run after
        // this loop has moved on.
        boxes[i]
            .To(10.0f, 0.5f)
            .WithEase(Ease::Linear)
            .WithLoops(cases[i].loops, cases[i].mode)
            .WhenStarted([&starts, i] { ++starts[i]; })
            .WhenCompleted([&completions, i] { ++completions[i]; });
    }
    harness.Step(45);  // 0.75 s
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].value, cases[i].midValue, 1e-4f) << "case " << i;
        // Only the single-play case is over by now, as it ended at 0.5 s.
        EXPECT_EQ(completions[i], cases[i].loops == 1 ? 1 : 0) << "case " << i;
    }
    harness.Step(45);  // 1.5 s: three loops are done
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The two-play yoyo ended at 1 s, so this also shows that its value was left alone for the
        // last half second.
        EXPECT_EQ(boxes[i].value, cases[i].endValue) << "case " << i;
        // The start callback belongs to the whole tween and does not run again for each loop.
        EXPECT_EQ(starts[i], 1) << "case " << i;
        EXPECT_EQ(completions[i], 1) << "case " << i;
    }
}

TEST_F(TweenTest, ForeverYoyoSwingsBetweenItsEndsAndNeverCompletes) {
    Box arrow{-3.0f};
    bool completed = false;
    // 0.68 s is 40.8 frames, so the turning points mostly fall between frames and the samples stop
    // a little short of them. One frame moves the value by 6 / 40.8, about 0.147, which is why 0.2
    // is enough tolerance below.
    Tween swing = arrow.To(3.0f, 0.68f)
                      .WithEase(Ease::Linear)
                      .WithLoops(Tween::kForever, LoopMode::Yoyo)
                      .WhenCompleted([&] { completed = true; });
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        harness.Step();
        lowest = std::min(lowest, arrow.value);
        highest = std::max(highest, arrow.value);
    }
    EXPECT_TRUE(swing.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(lowest, -3.0f, 0.2f);
    EXPECT_NEAR(highest, 3.0f, 0.2f);
    // No tolerance here: a turn in the middle of a frame must be folded back, not carried past the
    // end value.
    EXPECT_GE(lowest, -3.0f);
    EXPECT_LE(highest, 3.0f);
    // 10 s = 14.7 swings of 0.68 s: 70 % into the 15th, an outward one.
    float u = 10.0f / 0.68f - 14.0f;
    // u is about 0.706, so the expected value is -3 + 6 * 0.706, about 1.235. Fourteen finished
    // swings are an even number, which makes the current one outward.
    EXPECT_NEAR(arrow.value, -3.0f + 6.0f * u, 1e-3f);
}

TEST_F(TweenTest, RelativeFromAndDelayReadValuesAtTheRightMoment) {
    SceneObject* pin = SceneObject::Create("Pin");
    pin->SetLocalPosition({4.0f, 1.0f, 0.0f});
    // Relative makes -30 an offset from the start: 4 - 30 = -26. The y value must stay untouched.
    Tweens::MoveLocalX(pin, -30.0f, 0.75f).AsRelative().WithEase(Ease::Linear);
    harness.Step(45);
    EXPECT_EQ(pin->localPosition(), Vec3(-26.0f, 1.0f, 0.0f));

    // "From": jumps to the given value at once, plays back to where it was.
    SceneObject* icon = SceneObject::Create("Icon");
    icon->SetLocalScale({1.0f, 1.0f, 1.0f});
    Tween pop = Tweens::Scale(icon, 0.0001f, 0.3f).AsFrom().WithEase(Ease::Linear);
    // Checked before any Step, because AsFrom applies the start value at once. Otherwise the icon
    // would show at full size until the next frame.
    EXPECT_EQ(icon->localScale(), Vec3(0.0001f, 0.0001f, 0.0001f));
    harness.Step(18);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(icon->localScale(), Vec3(1.0f, 1.0f, 1.0f));

    // Relative "from": starts at current + offset.
    Box box{5.0f};
    box.To(2.0f, 0.5f).AsRelative().AsFrom();
    EXPECT_EQ(box.value, 7.0f);
    harness.Step(30);
    EXPECT_EQ(box.value, 5.0f);

    // A delayed tween reads its start value when its delay is over.
    Box late{0.0f};
    late.To(10.0f, 0.5f).WithDelay(0.5f).WithEase(Ease::Linear);
    harness.Step(15);
    // Half way through the delay. The tween must start from 6, so half way through its run it is
    // at 6 + 4 * 0.5 = 8; a start value read at creation would give 5 instead.
    late.value = 6.0f;  // moved by someone else during the delay
    harness.Step(15);
    EXPECT_NEAR(late.value, 6.0f, 1e-5f);
    harness.Step(15);
    EXPECT_NEAR(late.value, 8.0f, 1e-4f);
}

TEST_F(TweenTest, TransformTweensCoverPositionScaleAndRotation) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
    SceneObject* child = SceneObject::Create("Child", parent);
    // Move works in world space: with the parent at x = 10, world 12 is local 2.
    Tweens::Move(child, {12.0f, 3.0f, 0.0f}, 0.5f);
    Tweens::ScaleY(child, 2.0f, 0.5f);
    // The delay keeps the parent's scale at 1 until the child has been checked. At scale 3 the
    // child's local 2 would put it at world x = 16.
    Tweens::Scale(parent, 3.0f, 0.5f).WithDelay(0.5f);
    harness.Step(30);
    EXPECT_NEAR(child->position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(child->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->localPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(child->localScale(), Vec3(1.0f, 2.0f, 1.0f));
    harness.Step(30);
    EXPECT_EQ(parent->localScale(), Vec3(3.0f, 3.0f, 3.0f));

    // An absolute angle goes the short way round: 350 -> 10 passes 0, not 180.
    SceneObject* dial = SceneObject::Create("Dial");
    dial->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tweens::RotateLocalZ(dial, 10.0f, 1.0f).WithEase(Ease::Linear);
    harness.Step(30);
    // The short way is +20 degrees, so half way is 360. The remainder maps both 0 and 360 to 0,
    // and the check holds whichever form the angle is stored in; the long way would give 180.
    EXPECT_NEAR(std::remainder(dial->localEulerAngles().z, 360.0f), 0.0f, 1e-3f);

    // A relative turn goes exactly that far: a clockwise turn every 10 s.
    SceneObject* glow = SceneObject::Create("Glow");
    glow->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // Incremental lets each turn go on from where the last one ended. The angle is expected
    // unwrapped: 30 - 90 = -60 after 2.5 s and 30 - 450 = -420 after 12.5 s, with no reset at the
    // full turn.
    Tweens::RotateLocalZ(glow, -360.0f, 10.0f)
        .AsRelative()
        .WithEase(Ease::Linear)
        .WithLoops(Tween::kForever, LoopMode::Incremental);
    harness.Step(150);  // 2.5 s: a quarter turn
    EXPECT_NEAR(glow->localEulerAngles().z, 30.0f - 90.0f, 1e-2f);
    harness.Advance(10.0f);
    EXPECT_NEAR(glow->localEulerAngles().z, 30.0f - 450.0f, 1e-2f);

    // All three world angles at once.
    SceneObject* card = SceneObject::Create("Card");
    Tweens::Rotate(card, {0.0f, 0.0f, 90.0f}, 0.5f);
    harness.Step(30);
    EXPECT_NEAR(card->eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, IntValuesRoundAndReportEachStep) {
    // The counting percentage: each step shows the counter.
    int percent = 20;
    std::vector<int> shown;
    // The counter gains 50 / 60 per frame before rounding, so the third frame gives 22.5 and shows
    // 23. The step callback reads percent itself, which works only because the setter has run
    // before it.
    Tweens::IntValue(
        TweenTarget::Plain(&percent), [&] { return percent; }, [&](int v) { percent = v; }, 70,
        1.0f)
        .WithEase(Ease::Linear)
        .WhenStepped([&] { shown.push_back(percent); });
    harness.Step(60);
    // One report per frame, the last one included. ASSERT stops the test here if the count is
    // wrong, since the fixed indexes below depend on it.
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown[29], 45);  // 20 + 50 * 0.5
    EXPECT_EQ(shown[2], 23);   // 20 + 2.5 rounds up
    EXPECT_EQ(shown.back(), 70);
    // Rounding may repeat a number but must not make the counter go back.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
}

TEST_F(TweenTest, EveryValueKindMovesThroughItsGetterAndSetter) {
    struct Widget {
        Vec2 anchored{10.0f, -4.0f};
        Color tint{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 offset{};
    } w;
    // The same address identifies all three tweens, so the target counts as tweening while at
    // least one is running.
    const TweenTarget target = TweenTarget::Plain(&w);
    Tweens::Vec2Value(
        target, [&] { return w.anchored; }, [&](Vec2 v) { w.anchored = v; }, {-10.0f, 4.0f}, 1.0f)
        .WithEase(Ease::Linear);
    Tweens::ColorValue(
        target, [&] { return w.tint; }, [&](Color c) { w.tint = c; }, {0.0f, 0.0f, 1.0f, 0.8f},
        1.0f)
        .WithEase(Ease::Linear);
    // Relative to an offset of zero, so the end is the given vector itself and half way z is 1.5.
    Tweens::Vec3Value(
        target, [&] { return w.offset; }, [&](Vec3 v) { w.offset = v; }, {1.0f, 2.0f, 3.0f}, 1.0f)
        .WithEase(Ease::Linear)
        .AsRelative();
    EXPECT_TRUE(Tweens::IsTweening(target));
    // Half way each channel is the mean of its ends: anchored x is (10 - 10) / 2 = 0 and alpha is
    // (0 + 0.8) / 2 = 0.4.
    harness.Step(30);
    EXPECT_NEAR(w.anchored.x, 0.0f, 1e-4f);
    EXPECT_NEAR(w.anchored.y, 0.0f, 1e-4f);
    EXPECT_NEAR(w.tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(w.tint.b, 0.5f, 1e-4f);
    EXPECT_NEAR(w.tint.a, 0.4f, 1e-4f);
    EXPECT_NEAR(w.offset.z, 1.5f, 1e-4f);
    harness.Step(30);
    EXPECT_EQ(w.anchored, Vec2(-10.0f, 4.0f));
    EXPECT_EQ(w.tint, Color(0.0f, 0.0f, 1.0f, 0.8f));
    EXPECT_EQ(w.offset, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_F(TweenTest, PunchSwingsBothWaysAndReturnsExactlyToRest) {
    SceneObject* button = SceneObject::Create("Button");
    button->SetLocalScale({1.5f, 1.5f, 1.0f});
    const Vec3 rest = button->localScale();
    // Eight percent of 1.5 makes the x strength 0.12, so the limits below are above 0.096 one way
    // and below -0.06 the other.
    const Vec3 strength = rest * 0.08f;
    Tween punch = Tweens::PunchScale(button, strength, 0.5f, 5, 1.0f).WithEase(Ease::Linear);
    float most = 0.0f, least = 0.0f;
    // The tween lasts 30 frames. The last is left out of the loop because it has its own check,
    // which wants the resting scale back exactly.
    for (int i = 0; i < 29; ++i) {
        harness.Step();
        float offset = button->localScale().x - rest.x;
        most = std::max(most, offset);
        least = std::min(least, offset);
    }
    EXPECT_GT(most, strength.x * 0.8f);
    EXPECT_LE(most, strength.x + 1e-6f);
    EXPECT_LT(least, -strength.x * 0.5f);  // elasticity 1: it swings past rest
    harness.Step();
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(button->localScale(), rest);

    // Without elasticity it never goes past the resting value.
    SceneObject* icon = SceneObject::Create("Icon");
    Tweens::PunchPosition(icon, {0.0f, 0.4f, 0.0f}, 0.3f, 10, 0.0f).WithEase(Ease::Linear);
    float lowest = 0.0f;
    for (int i = 0; i < 18; ++i) {
        harness.Step();
        // lowest starts at 0, the resting height, so any sample below rest makes it negative and
        // fails the check.
        lowest = std::min(lowest, icon->localPosition().y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_EQ(icon->localPosition(), Vec3());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletion) {
    Box box;
    int completed = 0;
    Tween t = box.To(4.0f, 2.0f).WithLoops(3, LoopMode::Yoyo).WhenCompleted([&] { ++completed; });
    harness.Step(10);
    // Ten frames into a 6 s run, Complete settles the final value and runs the callback before it
    // returns; no further Step is needed. An even number of yoyo plays would have ended at the
    // start value instead.
    t.Complete();
    EXPECT_EQ(box.value, 4.0f);  // three plays of a yoyo end at the end value
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    // A forever loop completes at the end of the loop it is in.
    Box spin;
    Tween forever =
        spin.To(1.0f, 1.0f).WithLoops(Tween::kForever, LoopMode::Incremental).WhenCompleted([&] {
            ++completed;
        });
    harness.Step(90);  // in the second loop
    // A forever tween has no last play to jump to. 90 frames are 1.5 s, inside the second play,
    // and incremental plays add 1 each, so the end of that play is 2.
    forever.Complete();
    EXPECT_EQ(spin.value, 2.0f);
    // The counter is shared with the first tween, so 2 means one completion from each.
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace ph
