#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"

namespace ph {
namespace {

using test::ContactLog;

// A node (collider on a child object) on its holder's body falls through a
// trigger onto the ground; every party sees each of its contacts once, with
// the other side named as the level code expects.
TEST(ContactDispatchTest, ChildColliderOnParentBodyReachesBothObjectsAndTheOtherSide) {
    HeadlessHarness harness;
    SceneObject* holder = test::Place("Holder", {0.0f, 3.0f});
    auto* body = holder->AddComponent<RigidBody>();
    auto* holderLog = holder->AddComponent<ContactLog>();
    SceneObject* node = test::Place("Node", {0.0f, 0.0f}, holder);
    auto* nodeCollider = node->AddComponent<CircleCollider>();
    nodeCollider->SetRadius(0.25f);
    auto* nodeLog = node->AddComponent<ContactLog>();
    SceneObject* sensor = test::Wall("Sensor", {0.0f, 1.75f}, {4.0f, 0.5f});
    auto* sensorCollider = sensor->GetComponent<BoxCollider>();
    sensorCollider->SetTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    SceneObject* ground = test::Wall("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    auto* groundCollider = ground->GetComponent<BoxCollider>();
    auto* groundLog = ground->AddComponent<ContactLog>();

    harness.Advance(2.0f);

    for (ContactLog* log : {nodeLog, holderLog}) {
        ASSERT_EQ(log->notes.size(), 2u);
        const auto& t = log->notes[0];
        EXPECT_TRUE(t.trigger);
        EXPECT_EQ(t.own, nodeCollider);
        EXPECT_EQ(t.other, sensorCollider);
        EXPECT_EQ(t.otherBody, nullptr);
        EXPECT_EQ(t.otherObject, sensor);
        const auto& c = log->notes[1];
        EXPECT_FALSE(c.trigger);
        EXPECT_EQ(c.own, nodeCollider);
        EXPECT_EQ(c.other, groundCollider);
        EXPECT_EQ(c.otherObject, ground);
        EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f);  // from the node towards the ground
    }
    ASSERT_EQ(sensorLog->notes.size(), 1u);
    EXPECT_TRUE(sensorLog->notes[0].trigger);
    EXPECT_EQ(sensorLog->notes[0].other, nodeCollider);
    EXPECT_EQ(sensorLog->notes[0].otherBody, body);
    EXPECT_EQ(sensorLog->notes[0].otherObject, holder);
    ASSERT_EQ(groundLog->notes.size(), 1u);
    EXPECT_FALSE(groundLog->notes[0].trigger);
    EXPECT_EQ(groundLog->notes[0].otherBody, body);
    EXPECT_EQ(groundLog->notes[0].otherObject, holder);
    EXPECT_NEAR(groundLog->notes[0].normal.y, 1.0f, 1e-3f);

    // The body's motion moved its object: the holder rests on the ground.
    EXPECT_NEAR(holder->position().y, 0.5f + 0.25f, 0.02f);
    EXPECT_NEAR(node->position().y, holder->position().y, 1e-5f);
}

// Moving an object by code takes its body along; re-parenting a collider's
// object hands the collider to the new parent's body.
TEST(ContactDispatchTest, MovingAndReparentingObjectsMovesTheirBodies) {
    HeadlessHarness harness;
    Physics::SetGravity({0.0f, 0.0f});
    SceneObject* a = test::Place("A", {0.0f, 0.0f});
    auto* bodyA = a->AddComponent<RigidBody>();
    SceneObject* b = test::Place("B", {10.0f, 0.0f});
    auto* bodyB = b->AddComponent<RigidBody>();
    SceneObject* node = test::Place("Node", {0.0f, 0.0f}, a);
    auto* collider = node->AddComponent<CircleCollider>();
    harness.Step(1);
    EXPECT_EQ(collider->attachedBody(), bodyA);

    a->SetPosition({3.0f, 4.0f, 0.0f});
    harness.Step(1);
    EXPECT_NEAR(bodyA->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(bodyA->position().y, 4.0f, 1e-5f);
    EXPECT_EQ(Physics::OverlapPoint({3.0f, 4.0f}), collider);
    EXPECT_EQ(Physics::OverlapPoint({0.0f, 0.0f}), nullptr);

    // Re-parented in place: the collider moves with its new parent's body.
    node->SetParent(b, true);
    harness.Step(1);
    EXPECT_EQ(collider->attachedBody(), bodyB);
    bodyA->SetVelocity({0.0f, -6.0f});
    harness.Step(6);
    EXPECT_EQ(Physics::OverlapPoint({3.0f, 4.0f}), collider);

    // Moved on its body: the collider goes along.
    node->SetLocalPosition({0.0f, 0.0f, 0.0f});  // at B's origin
    EXPECT_EQ(Physics::OverlapPoint({10.0f, 0.0f}), collider);
    EXPECT_EQ(collider->attachedBody(), bodyB);
    EXPECT_EQ(Physics::OverlapPoint({3.0f, 4.0f}), nullptr);

    // A body given a velocity carries its object; the object's child follows.
    bodyB->SetVelocity({0.0f, 6.0f});
    harness.Advance(0.5f);
    EXPECT_NEAR(b->position().y, 3.0f, 1e-3f);
    EXPECT_NEAR(node->position().y, 3.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapPoint(b->position().xy()), collider);
}

// A collider made of several shapes touching another with two of them at once
// is one touch, reported once.
TEST(ContactDispatchTest, ShapesOfOneColliderTouchingTogetherAreOneContact) {
    for (bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "chain" : "edge");
        HeadlessHarness harness;
        SceneObject* ground = test::Place("Ground", {0.0f, 0.0f});
        std::vector<Vec2> vee{{-1.0f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.5f}};
        if (chain) {
            // Listed right to left so its solid side faces up.
            ground->AddComponent<ChainCollider>()->SetPoints({vee.rbegin(), vee.rend()});
        } else {
            ground->AddComponent<EdgeCollider>()->SetPoints(vee);
        }
        auto* groundLog = ground->AddComponent<ContactLog>();
        SceneObject* ball = test::Ball("Ball", {0.0f, 2.0f}, 0.3f);
        auto* ballLog = ball->AddComponent<ContactLog>();
        harness.Advance(1.5f);
        EXPECT_EQ(groundLog->Count(false), 1);
        EXPECT_EQ(ballLog->Count(false), 1);
        EXPECT_LT(ball->position().y, 0.7f);  // it sits in the vee
        EXPECT_GT(ball->position().y, 0.3f);
    }
}

}  // namespace
}  // namespace ph
