/*
 * Samples small UI motions at chosen times, with each component placed on an object of its own in
 * a headless harness. Each test builds a new harness first and then its objects, so no motion
 * carries over from another test. Advances add up, so a sample's time is the sum of all steps
 * since the motion began.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/HeadlessHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "ui_anim/RedDotAnimation.h"
#include "ui_anim/RotateAnimation.h"
#include "ui_anim/ScaleButtonOnTapped.h"
#include "ui_anim/ScaleTransformAnimationLoop.h"
#include "ui_anim/ScaleTransformOnStart.h"

namespace ph {
namespace {

// The angle in -180..180.
float Wrapped(float degrees) {
    // remainder rounds to the nearest whole turn, so 300 becomes -60, where fmod would leave it at
    // 300.
    return std::remainder(degrees, 360.0f);
}

TEST(DecorativeMotionTest, PopInOvershootsThenSettlesOnTheRestingScale) {
    HeadlessHarness harness;
    SceneObject* badge = SceneObject::Create("Badge");
    badge->AddComponent<ScaleTransformOnStart>();
    // No frame has run yet, so adding the component must itself bring the scale down to nothing.
    EXPECT_LT(badge->localScale().x, 0.001f) << "it starts from nothing";
    harness.Advance(0.3f);
    EXPECT_NEAR(badge->localScale().x, 1.2f, 1e-4f);
    // The peak of 1.2 comes at 0.3 s, and the scale is back at 1 by 0.45 s.
    harness.Advance(0.15f);
    EXPECT_NEAR(badge->localScale().x, 1.0f, 1e-4f);

    badge->SetActive(false);
    badge->SetActive(true);  // every activation pops again
    // Had the motion not restarted, the scale would still be 1.0 here instead of at the 1.2 peak.
    harness.Advance(0.3f);
    EXPECT_NEAR(badge->localScale().y, 1.2f, 1e-4f);
}

TEST(DecorativeMotionTest, LoopsBreatheAndTurnClockwise) {
    HeadlessHarness harness;
    SceneObject* glow = SceneObject::Create("Glow");
    glow->SetLocalEulerAngles({0, 0, 30});
    glow->AddComponent<RotateAnimation>();
    SceneObject* button = SceneObject::Create("Breathing");
    button->AddComponent<ScaleTransformAnimationLoop>();
    harness.Step(1);  // both start, and move from the next frame on
    harness.Advance(1.0f);
    EXPECT_NEAR(button->localScale().x, 1.1f, 1e-4f);
    harness.Advance(1.0f);
    EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f) << "and back";
    // A quarter of the turn is 90 degrees, and 30 - 90 = -60. Wrapped makes the check hold even if
    // the angle is reported as 300.
    harness.Advance(0.5f);
    // 2.5 s of a 10 s turn, clockwise from 30 degrees.
    EXPECT_NEAR(Wrapped(glow->localEulerAngles().z), -60.0f, 0.01f);
    harness.Advance(10.0f);
    EXPECT_NEAR(Wrapped(glow->localEulerAngles().z), -60.0f, 0.01f) << "the turn repeats";
}

TEST(DecorativeMotionTest, RepeatedTapsRestartThePunchFromTheRestingScale) {
    HeadlessHarness harness;
    SceneObject* object = SceneObject::Create("ButtonNext");
    // A resting scale other than 1 shows that the punch works from the object's own scale and
    // returns to it.
    object->SetLocalScale({1.5f, 1.5f, 1.0f});
    Button* button = object->AddComponent<Button>();
    object->AddComponent<ScaleButtonOnTapped>();
    harness.Step(1);
    float largest = 0.0f;
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(button->Tap());
        // Read before any frame runs, so the tap itself has to restore the resting scale.
        // Otherwise quick taps would build each punch on whatever size the last one had reached.
        EXPECT_FLOAT_EQ(object->localScale().x, 1.5f) << "each punch starts at rest";
        for (int frame = 0; frame < 9; ++frame) {
            harness.Step(1);
            // The peak is kept over all frames because the test does not fix the moment at which
            // it occurs.
            largest = std::max(largest, object->localScale().x);
        }
    }
    EXPECT_GT(largest, 1.55f) << "the punch shows";
    harness.Advance(0.55f);
    EXPECT_FLOAT_EQ(object->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(object->localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(object->localScale().z, 1.0f);
}

TEST(DecorativeMotionTest, ARedDotHopsAndRestsWhereItStarted) {
    HeadlessHarness harness;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* dot = SceneObject::Create("NotiSkin", canvas);
    UiRect* rect = dot->AddComponent<UiRect>();
    rect->SetAnchoredPosition({120.0f, 300.0f});
    dot->AddComponent<RedDotAnimation>();
    struct Sample {
        float at;
        bool resting;
    };
    float now = 0.0f;
    // Two hops are sampled, at 1.5 s and 3.5 s, with rests before and after each, so a dot that
    // crept upwards from hop to hop would fail.
    for (Sample s : {Sample{0.5f, true}, Sample{1.5f, false}, Sample{2.05f, true},
                     Sample{2.9f, true}, Sample{3.5f, false}, Sample{4.2f, true}}) {
        // Sample times count from the start while Advance takes a difference: going from 0.5 to
        // 1.5 advances 1.0 s.
        harness.Advance(s.at - now);
        now = s.at;
        float y = rect->AnchoredPosition().y;
        if (s.resting) {
            EXPECT_NEAR(y, 300.0f, 1e-3f) << "at " << s.at;
        } else {
            EXPECT_GT(y, 310.0f) << "at " << s.at;
        }
        // Checked at rest and in the air alike, since the hop must not move the dot sideways.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 120.0f);
    }
}

}  // namespace
}  // namespace ph
