/*
 * Drives popups through their entrance, rest and exit in a headless harness. A test sets the
 * animation type and timing while the popup is still inactive, because activation starts the show.
 * It then advances time in steps chosen to land inside or just after an animation, and reads the
 * panel, the background and the number of completed hides. The sliding types share one
 * parameterised test.
 */
#include "ui_anim/AnimationPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// A popup from the shared popup frame on a screen canvas, inactive until the
// test activates it.
class AnimationPopupTest : public ::testing::Test {
  protected:
    // gtest does not run the test body after a fatal failure in SetUp, so the tests can use the
    // popup, its content and its background without null checks.
    void SetUp() override {
        ASSERT_NE(harness.Instantiate("templates/popup_canvas"), nullptr);
        popupObject = harness.Find("TestPopup");
        ASSERT_NE(popupObject, nullptr);
        popup = popupObject->GetComponent<AnimationPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->content.get(), nullptr);
        ASSERT_NE(popup->background.get(), nullptr);
        // A count, not a flag, so that a hide reported twice shows up.
        popup->actionHideCompleted.Add([this] { ++hidden; });
    }

    // The animation moves and scales the object that carries the content, not the popup's root
    // object.
    SceneObject* panel() const { return popup->content->object(); }
    float panelScale() const { return panel()->localScale().x; }
    float backgroundAlpha() const { return popup->background->alpha(); }

    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "screens"}}};
    SceneObject* popupObject = nullptr;
    AnimationPopup* popup = nullptr;
    int hidden = 0;
};

TEST_F(AnimationPopupTest, AScalePopupHiddenWhileItGrowsStaysShown) {
    popup->animationType = PopupAnimationType::scale;
    Time::SetTimeScale(0.0f);  // a paused game: popups still move
    popupObject->SetActive(true);
    harness.Advance(0.1f);
    EXPECT_FALSE(popup->isAnimationCompleted);
    // Only 0.1 s has passed and the entrance is still running, so this call has to leave no trace:
    // the popup must still be shown 0.2 s later.
    popup->OnHide();
    harness.Advance(0.2f);
    // The time scale is global, so it is put back before the second half, which hides the popup at
    // normal speed.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(popupObject->activeSelf()) << "a hide during the entrance is ignored";
    EXPECT_TRUE(popup->isAnimationCompleted);
    EXPECT_FLOAT_EQ(panelScale(), 1.0f);
    EXPECT_FLOAT_EQ(backgroundAlpha(), 0.9f);
    EXPECT_EQ(hidden, 0);

    popup->OnHide();
    popup->OnHide();  // twice quickly: hides once
    harness.Advance(0.3f);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(backgroundAlpha(), 0.0f);
}

TEST_F(AnimationPopupTest, AShowDelayForTheFirstActivationOnly) {
    popup->animationType = PopupAnimationType::scale;
    popup->showDelay = 1.0f;
    popup->delayInitOnly = true;
    popupObject->SetActive(true);
    harness.Advance(0.9f);
    EXPECT_FLOAT_EQ(panelScale(), 0.0f) << "hidden while the delay runs";
    EXPECT_FLOAT_EQ(backgroundAlpha(), 0.0f);
    // This makes 1.3 s in total: the 1 s delay and 0.3 s for the entrance to finish.
    harness.Advance(0.4f);
    EXPECT_FLOAT_EQ(panelScale(), 1.0f);

    popup->OnHide();
    harness.Advance(0.3f);
    ASSERT_FALSE(popupObject->activeSelf());
    popupObject->SetActive(true);
    // If the delay applied again, 0.3 s would still fall inside its 1 s and the panel would be at
    // scale 0.
    harness.Advance(0.3f);
    EXPECT_FLOAT_EQ(panelScale(), 1.0f) << "later activations show at once";
    EXPECT_TRUE(popup->isAnimationCompleted);
}

TEST_F(AnimationPopupTest, AShowDurationHidesThePopupAfterEachActivation) {
    popup->animationType = PopupAnimationType::moveDown;
    popup->showDuration = 3.0f;
    // The second round shows that the timer starts afresh with each activation.
    for (int activation = 0; activation < 2; ++activation) {
        popupObject->SetActive(true);
        harness.Advance(2.95f);
        EXPECT_TRUE(popupObject->activeSelf()) << activation;
        // The total of 3.3 s leaves 0.3 s after the 3 s duration for the exit to end and the
        // object to deactivate.
        harness.Advance(0.35f);
        EXPECT_FALSE(popupObject->activeSelf()) << activation;
        EXPECT_EQ(hidden, activation + 1);
    }
}

TEST_F(AnimationPopupTest, DestroyOnHideRemovesThePopup) {
    popup->animationType = PopupAnimationType::scale;
    popup->destroyOnHide = true;
    popupObject->SetActive(true);
    harness.Advance(0.3f);
    popup->OnHide();
    harness.Advance(0.3f);
    // The object is looked up by name because popupObject and popup must not be used once the
    // popup is destroyed.
    EXPECT_EQ(harness.Find("TestPopup"), nullptr);
    EXPECT_EQ(hidden, 1);
}

// The sliding types start two screen widths (moveDown: one screen height)
// away and come to rest where the content was authored.
struct Slide {
    PopupAnimationType type;
    // Offset of the start from the rest position: -2160 is two widths of 1080 to the left.
    float dx;
    float dy;
};

// Without a default case the compiler can warn when a new enum value is not handled; the return
// after the switch covers values outside the enum.
const char* TypeName(PopupAnimationType type) {
    switch (type) {
        case PopupAnimationType::scale:
            return "scale";
        case PopupAnimationType::moveLeft:
            return "moveLeft";
        case PopupAnimationType::moveRight:
            return "moveRight";
        case PopupAnimationType::moveDown:
            return "moveDown";
        case PopupAnimationType::none:
            return "none";
    }
    return "unknown";
}

// gtest finds this overload through the namespace of Slide and uses it to print the parameter in
// its messages.
void PrintTo(const Slide& slide, std::ostream* os) {
    *os << TypeName(slide.type);
}

class AnimationPopupSlideTest : public AnimationPopupTest,
                                public ::testing::WithParamInterface<Slide> {};

TEST_P(AnimationPopupSlideTest, StartsOffScreenOnItsSideAndComesToRest) {
    Slide slide = GetParam();
    popup->animationType = slide.type;
    popupObject->SetActive(true);
    Vec3 rest = {popup->initialPositionX, popup->initialPositionY, 0.0f};
    // Read before any frame has run, so activation itself must already have put the panel at its
    // exact starting offset.
    Vec3 start = panel()->localPosition();
    EXPECT_FLOAT_EQ(start.x - rest.x, slide.dx);
    EXPECT_FLOAT_EQ(start.y - rest.y, slide.dy);
    harness.Advance(0.3f);
    EXPECT_NEAR(panel()->localPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(panel()->localPosition().y, rest.y, 1e-3f);

    popup->OnHide();
    // The exit takes more than 0.2 s and is over by 0.3 s, so the popup has to stay active while
    // it slides out.
    harness.Advance(0.2f);
    EXPECT_TRUE(popupObject->activeSelf()) << "still leaving";
    harness.Advance(0.1f);
    EXPECT_FALSE(popupObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Types, AnimationPopupSlideTest,
                         ::testing::Values(Slide{PopupAnimationType::moveLeft, -2160.0f, 0.0f},
                                           Slide{PopupAnimationType::moveRight, 2160.0f, 0.0f},
                                           Slide{PopupAnimationType::moveDown, 0.0f, -1920.0f}),
                         [](const ::testing::TestParamInfo<Slide>& slide) {
                             // gtest needs unique case names, so each type can be listed only once
                             // while the name comes from the type alone.
                             return std::string(TypeName(slide.param.type));
                         });

}  // namespace
}  // namespace ph
