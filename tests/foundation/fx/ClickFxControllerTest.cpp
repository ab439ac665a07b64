/*
 * Queues taps on a headless screen and checks that the click effect turns each press into a world
 * position, moves its controller there and restarts the ripple. The conversion goes through the
 * main camera, so the fixture sets one up before creating the effect from its template. A later
 * controller gives way to the first, which lives in the kept scene. A separate test covers
 * CameraMainRef, which publishes the camera and the last known coin counter position through
 * static members.
 */
#include "foundation/fx/ClickFxController.h"

#include <gtest/gtest.h>

#include "foundation/camera/CameraMainRef.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"

namespace ph {
namespace {

class ClickFxControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // Placed off the origin so that the expected points include the camera's own position; a
        // conversion that left it out would give (0, 0) for the middle of the screen.
        eye->SetPosition({2.0f, 1.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        eye->AddComponent<CameraMainRef>();
        ASSERT_NE(harness.Instantiate("templates/ui/ClickFx"), nullptr);
        ASSERT_NE(ClickFxController::instance, nullptr);
        fx = ClickFxController::instance->goFx.get();
        ASSERT_NE(fx, nullptr);
        harness.Step(1);
    }

    HeadlessHarness harness;
    Camera* camera = nullptr;
    SceneObject* fx = nullptr;
};

TEST_F(ClickFxControllerTest, EachPressRipplesUnderTheFinger) {
    EXPECT_FALSE(fx->activeSelf()) << "no ripple before the first tap";
    // A queued tap is handled during the next step, so nothing has moved until the harness runs a
    // frame.
    Input::QueueTap({540.0f, 960.0f});  // the middle of the screen: the camera's centre
    harness.Step(1);
    SceneObject* controller = ClickFxController::instance->object();
    EXPECT_NEAR(controller->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(controller->position().y, 1.0f, 1e-3f);
    // The ripple sits kDepth in front of the camera, measured from the camera's z of -10, not at a
    // fixed world depth.
    EXPECT_NEAR(controller->position().z, -10.0f + ClickFxController::kDepth, 1e-3f);
    EXPECT_TRUE(fx->activeSelf());
    SpriteRenderer* ring = fx->GetComponent<SpriteRenderer>();
    ASSERT_NE(ring, nullptr);
    harness.Advance(0.5f);
    EXPECT_FLOAT_EQ(ring->alpha(), 0.0f) << "the ripple has faded";

    // 100 design pixels a world unit at the default size.
    Vec2 screen{540.0f + 300.0f, 960.0f - 200.0f};
    // The offset of (300, -200) pixels is (3, -2) units; added to the camera at (2, 1) it gives
    // (5, -1).
    Input::QueueTap(screen);
    harness.Step(1);
    EXPECT_NEAR(controller->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(controller->position().y, -1.0f, 1e-3f);
    EXPECT_GT(ring->alpha(), 0.5f) << "restarted";
}

TEST_F(ClickFxControllerTest, ALaterControllerRemovesItselfAndTheFirstIsKept) {
    ClickFxController* first = ClickFxController::instance;
    Handle<SceneObject> second = harness.Instantiate("templates/ui/ClickFx");
    ASSERT_TRUE(second);
    harness.Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ClickFxController::instance, first);
    // Being in the kept scene lets the first controller survive scene loads, which is why a copy
    // arriving with a later scene has to remove itself.
    EXPECT_TRUE(SceneManager::IsKeptScene(first->object()->scene()));
}

// Uses its own harness instead of the fixture, so no other camera has published itself before the
// test begins.
TEST(CameraMainRefTest, PublishesTheCameraAndKeepsTheLastCoinCounterPosition) {
    HeadlessHarness harness;
    SceneObject* counter = SceneObject::Create("CoinCounter");
    counter->SetPosition({-4.0f, 8.5f, 3.0f});
    SceneObject* eye = SceneObject::Create("Main Camera");
    Camera* camera = eye->AddComponent<Camera>();
    CameraMainRef* ref = eye->AddComponent<CameraMainRef>();
    ref->targetCoin = counter;
    // The camera is available as soon as the component is added, while the counter position is
    // read only after a step. That leaves time to assign targetCoin first.
    EXPECT_EQ(CameraMainRef::mainCamera.get(), camera);
    harness.Step(1);
    // Only x and y are kept; the counter's z of 3 is dropped.
    EXPECT_EQ(CameraMainRef::GetTargetCoinPosition(), (Vec2{-4.0f, 8.5f}));

    // A scene whose camera has no counter leaves the last position alone.
    SceneObject* other = SceneObject::Create("Other Camera");
    other->AddComponent<Camera>();
    other->AddComponent<CameraMainRef>();
    harness.Step(1);
    EXPECT_EQ(CameraMainRef::GetTargetCoinPosition(), (Vec2{-4.0f, 8.5f}));
}

}  // namespace
}  // namespace ph
