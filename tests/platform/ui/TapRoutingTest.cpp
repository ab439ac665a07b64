#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/UiModule.h"
#include "support/CaseNames.h"

namespace ph {
namespace {

using test::UiScene;

struct TapCase {
    const char* what;
    CanvasMode mode;
    bool interactable;
    Vec2 tap;        // screen point
    int buttonTaps;  // expected
    int worldDowns;  // expected
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.what;
}

class TapRoutingTest : public ::testing::TestWithParam<TapCase> {};

// The button covers screen (390..690, 860..1060).
TEST_P(TapRoutingTest, TheUiTakesTheTapBeforeTheWorld) {
    const TapCase& c = GetParam();
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    // A camera canvas must land on the same screen place wherever the camera is.
    scene.camera->object()->SetPosition({7, -3, -10});
    scene.camera->orthographicSize = 4.0f;
    SceneObject* canvas = scene.MakeCanvas(c.mode);
    Button* button = UiScene::MakeButton("Button", canvas, {540, 960}, {300, 200});
    button->interactable = c.interactable;
    int taps = 0;
    button->onTap.Add([&] { ++taps; });
    scene.Tap(c.tap);
    EXPECT_EQ(taps, c.buttonTaps) << c.what;
    EXPECT_EQ(scene.world->downs, c.worldDowns) << c.what;
    EXPECT_EQ(scene.world->ups, c.worldDowns) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapRoutingTest,
    ::testing::Values(
        TapCase{"on the button", CanvasMode::ScreenOverlay, true, {540, 960}, 1, 0},
        TapCase{"on its edge", CanvasMode::ScreenOverlay, true, {395, 1055}, 1, 0},
        TapCase{"beside it", CanvasMode::ScreenOverlay, true, {380, 960}, 0, 1},
        TapCase{"not interactable", CanvasMode::ScreenOverlay, false, {540, 960}, 0, 0},
        TapCase{"camera canvas, on it", CanvasMode::Camera, true, {540, 960}, 1, 0},
        TapCase{"camera canvas, beside it", CanvasMode::Camera, true, {540, 1100}, 0, 1},
        TapCase{"camera canvas, not interactable", CanvasMode::Camera, false, {540, 960}, 0, 0}),
    test::CaseNamedBy<&TapCase::what>{});

// A tap counts only when pressed and released on the same button; a press
// that began on the UI stays the UI's while the finger moves onto the world.
TEST(TapRouting, PressAndReleaseMustBeOnTheSameButton) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas();
    Button* a = UiScene::MakeButton("A", canvas, {300, 500}, {200, 200});
    Button* b = UiScene::MakeButton("B", canvas, {800, 500}, {200, 200});
    int tapsA = 0, tapsB = 0;
    a->onTap.Add([&] { ++tapsA; });
    b->onTap.Add([&] { ++tapsB; });

    Input::QueuePress({300, 500});
    scene.harness.Step(1);
    EXPECT_TRUE(a->isPressed());
    Input::QueueMove({800, 500});
    scene.harness.Step(1);
    EXPECT_FALSE(a->isPressed());  // the finger left it: no pressed tint
    Input::QueueRelease({800, 500});
    scene.harness.Step(2);
    EXPECT_EQ(tapsA, 0);
    EXPECT_EQ(tapsB, 0);

    // Out of A and back in before the release still taps A.
    Input::QueuePress({300, 500});
    scene.harness.Step(1);
    Input::QueueMove({600, 1500});
    scene.harness.Step(1);
    EXPECT_EQ(scene.world->heldFrames, 0);  // the world never sees this press
    Input::QueueMove({310, 510});
    Input::QueueRelease({310, 510});
    scene.harness.Step(2);
    EXPECT_EQ(tapsA, 1);
    EXPECT_EQ(scene.world->downs, 0);
}

// A clear full-screen image (a popup's dimming layer) blocks everything under
// it; the front-most canvas wins; a graphic that does not catch the pointer
// lets it through.
TEST(TapRouting, FrontCanvasAndBlockers) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* back = scene.MakeCanvas(CanvasMode::ScreenOverlay, 0);
    Button* under = UiScene::MakeButton("Under", back, {540, 960}, {300, 300});
    int taps = 0;
    under->onTap.Add([&] { ++taps; });
    SceneObject* front = scene.MakeCanvas(CanvasMode::ScreenOverlay, 10);
    UiRect* shade = UiScene::Rect("Shade", front, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade->Stretch();
    auto* shadeImage = shade->object()->AddComponent<Image>();
    shadeImage->color = Color::Clear();

    scene.Tap({540, 960});
    scene.Tap({100, 100});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(scene.world->downs, 0);
    EXPECT_EQ(UiModule::Current()->ObjectAt({100, 100}), shade->object());

    shadeImage->raycastTarget = false;
    scene.Tap({540, 960});
    scene.Tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scene.world->downs, 1);

    // The camera-bound canvas is behind every overlay, whatever its order.
    shadeImage->raycastTarget = true;
    back->GetComponent<Canvas>()->sortingOrder = 50;
    back->GetComponent<Canvas>()->renderMode = CanvasMode::Camera;
    front->GetComponent<Canvas>()->renderMode = CanvasMode::ScreenOverlay;
    scene.Tap({540, 960});
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace ph
