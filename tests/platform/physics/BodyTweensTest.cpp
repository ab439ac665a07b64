#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/BodyTweens.h"
#include "platform/tween/Tweens.h"

namespace ph {
namespace {

// The moving block of a "PinMove" pin: a thin block moved 6 units in 0.5 s
// lifts the small ball resting on it. (Moved by jumps of its object, 0.2 a
// frame, it would pass through the ball and leave it below.)
TEST(BodyTweensTest, BodyMoveReachesItsTargetInHalfASecondCarryingWhatRestsOnIt) {
    for (BodyType type : {BodyType::Kinematic, BodyType::Static}) {
        SCOPED_TRACE(type == BodyType::Static ? "static block" : "kinematic block");
        HeadlessHarness harness;
        SceneObject* block = test::Place("Block", {0.0f, 0.0f});
        auto* body = block->AddComponent<RigidBody>();
        body->SetBodyType(type);
        block->AddComponent<BoxCollider>()->SetSize({2.0f, 0.1f});
        SceneObject* ball = test::Ball("Ball", {0.0f, 0.3f}, 0.1f);
        harness.Advance(1.0f);
        const float resting = ball->position().y;
        ASSERT_NEAR(resting, 0.15f, 0.02f);

        bool done = false;
        BodyTweens::Move(body, {0.0f, 6.0f}, 0.5f).WithEase(Ease::Linear).WhenCompleted([&] {
            done = true;
        });
        harness.Step(1);  // the tween's first frame; the body follows in the next step
        EXPECT_EQ(block->position().y, 0.0f);
        harness.Advance(0.25f);
        EXPECT_NEAR(block->position().y, 3.0f, 1e-3f);
        EXPECT_NEAR(ball->position().y, 3.0f + resting, 0.03f);  // riding on it
        harness.Advance(0.25f);  // the tween is done; its last value is reached in the next step
        EXPECT_TRUE(done);
        harness.Step(1);
        EXPECT_NEAR(block->position().y, 6.0f, 1e-4f);
        EXPECT_NEAR(body->position().y, 6.0f, 1e-4f);
        EXPECT_GE(ball->position().y, 6.0f + resting - 0.03f);

        // The move ends where it got to: the block stays; the ball, thrown up
        // by the sudden stop, lands back on it.
        harness.Advance(4.0f);
        EXPECT_NEAR(block->position().y, 6.0f, 1e-4f);
        EXPECT_EQ(body->velocity(), Vec2(0.0f, 0.0f));
        EXPECT_NEAR(ball->position().y, 6.0f + resting, 0.03f);
        EXPECT_NEAR(ball->position().x, 0.0f, 0.01f);
    }
}

TEST(BodyTweensTest, ADestroyedBodyEndsItsMoveSilently) {
    HeadlessHarness harness;
    SceneObject* block = test::Place("Block", {0.0f, 0.0f});
    auto* body = block->AddComponent<RigidBody>();
    body->SetBodyType(BodyType::Kinematic);
    bool done = false;
    Tween move = BodyTweens::Move(body, {5.0f, 0.0f}, 0.5f).WhenCompleted([&] { done = true; });
    harness.Advance(0.2f);
    SceneObject::Destroy(block);
    harness.Advance(0.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(BodyTweens::Move(nullptr, {1.0f, 1.0f}, 0.5f).IsActive());
}

}  // namespace
}  // namespace ph
