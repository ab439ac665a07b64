/*
 * Runs the fade overlay under a headless harness and samples the image's alpha as time advances.
 * The fixture instantiates the overlay template, which also sets FadeController::Instance, and the
 * tests then drive fades through that pointer. They cover replacing a running fade and fading
 * while game time stands still.
 */
#include "foundation/scene_flow/FadeController.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"

namespace ph {
namespace {

class FadeControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(harness.Instantiate("templates/ui/FadeOverlay"), nullptr);
        fade = FadeController::Instance;
        ASSERT_NE(fade, nullptr);
        image = fade->imageFade.get();
        ASSERT_NE(image, nullptr);
    }

    HeadlessHarness harness;
    FadeController* fade = nullptr;
    Image* image = nullptr;
};

TEST_F(FadeControllerTest, ASecondFadeReplacesTheFirstAndOnlyItsCompletionRuns) {
    int first = 0, second = 0;
    fade->FadeIn([&] { ++first; });
    harness.Advance(0.3f);
    EXPECT_GT(image->alpha(), 0.4f);
    fade->FadeIn([&] { ++second; });
    EXPECT_EQ(image->alpha(), 0.0f) << "a new fade starts from clear";
    // The first fade would have ended by now, 0.75 s after it began, while the second is 0.05 s
    // short of its end. Both counters must still be zero.
    harness.Advance(0.45f);
    EXPECT_EQ(second, 0) << "the second fade takes its own full 0.5 s";
    harness.Advance(0.1f);
    EXPECT_EQ(second, 1);
    harness.Advance(1.0f);
    EXPECT_EQ(first, 0) << "the replaced fade's action never runs";
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
}

TEST_F(FadeControllerTest, FadesCountRealTimeSoAPausedGameStillChangesScene) {
    // With a scale of 0 scaled time stands still, so only a fade counting real time can finish.
    Time::SetTimeScale(0.0f);
    int done = 0;
    fade->FadeIn([&] { ++done; }, 0.8f);
    harness.Advance(0.55f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.8f);

    fade->FadeOut();
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f) << "uncovering starts from black";
    // Uncovering takes about a second, so half of it leaves alpha near 0.5.
    harness.Advance(0.5f);
    EXPECT_NEAR(image->alpha(), 0.5f, 0.02f);
    harness.Advance(0.55f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ph
