#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/SceneObject.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

struct WindowCase {
    int width;
    int height;
    // Where the design area's corners land, in window pixels.
    float left, top, right, bottom;
};

std::string SizeOf(const WindowCase& w) {
    return std::to_string(w.width) + "x" + std::to_string(w.height);
}

void PrintTo(const WindowCase& w, std::ostream* os) {
    *os << SizeOf(w) << " window";
}

class LetterboxTest : public ::testing::TestWithParam<WindowCase> {};

// Every window shape keeps the 9:16 design area whole and centred, and a
// window pixel goes to the world and back to the same pixel.
TEST_P(LetterboxTest, WindowPixelToWorldAndBackIsTheSamePixel) {
    const WindowCase& w = GetParam();
    HeadlessHarness harness({.extraAssetRoots = {test::FixturesRoot() / "ui"}});
    ASSERT_TRUE(harness.LoadScenePath("scenes/empty"));
    SceneObject* camObject = SceneObject::Create("Camera");
    camObject->SetPosition({3.0f, -2.0f, -10.0f});
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    harness.Step(1);

    Letterbox box = Letterbox::Fit(w.width, w.height);
    Rect view = box.ViewportPixels();
    EXPECT_NEAR(view.min.x, w.left, 0.01f);
    EXPECT_NEAR(view.min.y, w.top, 0.01f);
    EXPECT_NEAR(view.max.x, w.right, 0.01f);
    EXPECT_NEAR(view.max.y, w.bottom, 0.01f);

    // The design area's lower-left corner is the bottom-left of the camera's view.
    Vec2 corner = camera->ScreenToWorld(box.PixelToScreen({w.left, w.bottom}));
    EXPECT_NEAR(corner.x, 3.0f - 5.0f * 1080.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(corner.y, -7.0f, 1e-3f);
    // The middle of the window is the camera's position.
    Vec2 middle = camera->ScreenToWorld(box.PixelToScreen({w.width * 0.5f, w.height * 0.5f}));
    EXPECT_NEAR(middle.x, 3.0f, 1e-3f);
    EXPECT_NEAR(middle.y, -2.0f, 1e-3f);

    for (Vec2 pixel : {Vec2{0, 0}, Vec2{w.width * 0.25f, w.height * 0.8f},
                       Vec2{w.width - 1.0f, w.height - 1.0f}, Vec2{17.5f, 3.25f}}) {
        Vec3 world = camera->ScreenToWorld(Vec3(box.PixelToScreen(pixel), 10.0f));
        EXPECT_NEAR(world.z, 0.0f, 1e-4f);  // 10 units in front of a camera at z -10
        Vec2 back = box.ScreenToPixel(camera->WorldToScreen(world).xy());
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(WindowCase{540, 960, 0, 0, 540, 960},               // the default window
                      WindowCase{1000, 1000, 218.75f, 0, 781.25f, 1000},  // bars left and right
                      WindowCase{600, 2000, 0, 466.67f, 600, 1533.33f},   // bars above and below
                      WindowCase{2160, 3840, 0, 0, 2160, 3840}),          // high-DPI
    [](const auto& param) { return "Window" + SizeOf(param.param); });

// The pointer seen by game code is the same world point through the whole
// input path: queued screen position, frame, main camera.
TEST(PointerWorldPosition, FollowsTheMainCamera) {
    HeadlessHarness harness({.extraAssetRoots = {test::FixturesRoot() / "ui"}});
    ASSERT_TRUE(harness.LoadScenePath("scenes/empty"));
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<Camera>();
    SceneObject* camObject = SceneObject::Create("Main");
    camObject->SetTag("MainCamera");
    camObject->SetPosition({-4.0f, 6.0f, -10.0f});
    camObject->AddComponent<Camera>()->orthographicSize = 8.0f;
    Input::QueuePress({1080.0f, 1920.0f});
    harness.Step(1);
    Vec3 world = Input::PointerWorldPosition();
    EXPECT_NEAR(world.x, -4.0f + 4.5f, 1e-4f);
    EXPECT_NEAR(world.y, 14.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ph
