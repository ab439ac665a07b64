#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace ph {
namespace {

using test::ContactLog;

SceneObject* KinematicWall(const std::string& name, Vec2 at) {
    SceneObject* wall = test::Wall(name, at, {0.2f, 2.0f});
    wall->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    return wall;
}

// A step brings in only what moved since the last one. However code puts a
// wall in a rolling ball's way between frames, the next steps have it there
// and the ball stops against it. Nothing queries the physics in between
// (a query brings the world up to date on its own).
TEST(MovedByCodeTest, AWallPutInABallsWayByCodeStopsIt) {
    struct Case {
        const char* name;
        // Makes the wall out of the way and returns what `move` takes.
        std::function<SceneObject*()> make;
        std::function<void(SceneObject*)> move;
    };
    const Case cases[] = {
        {"static wall moved",
         [] {
             return test::Wall("Wall", {3.0f, 10.0f}, {0.2f, 2.0f});
         },
         [](SceneObject* wall) {
             wall->SetPosition({3.0f, 0.0f, 0.0f});
         }},
        {"kinematic wall moved",
         [] {
             return KinematicWall("Wall", {3.0f, 10.0f});
         },
         [](SceneObject* wall) {
             wall->SetPosition({3.0f, 0.0f, 0.0f});
         }},
        {"frame of a static wall moved",
         [] {
             SceneObject* frame = test::Place("Frame", {0.0f, 10.0f});
             test::Place("Wall", {3.0f, 0.0f}, frame)
                 ->AddComponent<BoxCollider>()
                 ->SetSize({0.2f, 2.0f});
             return frame;
         },
         [](SceneObject* frame) {
             frame->SetPosition({0.0f, 0.0f, 0.0f});
         }},
        {"wall moved on its kinematic body",
         [] {
             SceneObject* block = test::Place("Block", {3.0f, 0.0f});
             block->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
             SceneObject* plate = test::Place("Plate", {0.0f, 10.0f}, block);
             plate->AddComponent<BoxCollider>()->SetSize({0.2f, 2.0f});
             return plate;
         },
         [](SceneObject* plate) {
             plate->SetLocalPosition({0.0f, 0.0f, 0.0f});
         }},
        {"wall put under a frame in the way",
         [] {
             SceneObject* away = test::Place("Away", {3.0f, 10.0f});
             test::Place("Frame", {3.0f, 0.0f});
             SceneObject* wall = test::Place("Wall", {0.0f, 0.0f}, away);
             wall->AddComponent<BoxCollider>()->SetSize({0.2f, 2.0f});
             return wall;
         },
         [](SceneObject* wall) { wall->SetParent(wall->scene()->Find("Frame"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness harness;
        Physics::SetGravity({0.0f, 0.0f});
        SceneObject* target = c.make();
        SceneObject* ball = test::Ball("Ball", {0.0f, 0.0f}, 0.25f);
        auto* log = ball->AddComponent<ContactLog>();
        ball->GetComponent<RigidBody>()->SetVelocity({6.0f, 0.0f});  // 0.1 a step
        harness.Step(5);
        c.move(target);
        harness.Step(60);
        // Against the wall's face at 2.9, not through it nor short of it.
        EXPECT_NEAR(ball->position().x, 2.65f, 0.05f);
        EXPECT_EQ(log->Count(false), 1);
    }
}

// A ball asleep on a body wakes and falls when code moves the body away,
// or the frame the body sits in.
TEST(MovedByCodeTest, ABallAsleepOnABodyFallsWhenCodeMovesTheBody) {
    struct Case {
        const char* name;
        BodyType type;
        bool moveFrame;
    };
    const Case cases[] = {
        {"kinematic block moved", BodyType::Kinematic, false},
        {"static block moved", BodyType::Static, false},
        {"frame of a kinematic block moved", BodyType::Kinematic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness harness;
        SceneObject* frame = test::Place("Frame", {0.0f, 0.0f});
        SceneObject* block = test::Place("Block", {0.0f, 0.0f}, frame);
        block->AddComponent<BoxCollider>()->SetSize({0.6f, 0.2f});
        block->AddComponent<RigidBody>()->SetBodyType(c.type);
        SceneObject* ball = test::Ball("Ball", {0.0f, 0.5f}, 0.2f);
        auto* body = ball->GetComponent<RigidBody>();
        harness.Advance(2.0f);
        ASSERT_TRUE(body->IsSleeping());
        const float rested = ball->position().y;
        (c.moveFrame ? frame : block)->SetPosition({5.0f, 0.0f, 0.0f});
        harness.Step(1);
        EXPECT_LT(body->velocity().y, -0.1f);
        harness.Step(60);
        EXPECT_LT(ball->position().y, rested - 1.0f);
    }
}

// A body on a child of another body's object goes its own way: the parent
// body's moves, written to the parent object, carry the child object along
// for a moment, and the child body's own place is written back over that,
// never taken for a move by code.
TEST(MovedByCodeTest, ABodyUnderAMovingBodyKeepsItsOwnPlace) {
    HeadlessHarness harness;
    Physics::SetGravity({0.0f, 0.0f});
    SceneObject* cart = test::Place("Cart", {0.0f, 0.0f});
    auto* cartBody = cart->AddComponent<RigidBody>();
    cartBody->SetBodyType(BodyType::Kinematic);
    SceneObject* rider = test::Place("Rider", {0.0f, 2.0f}, cart);
    rider->AddComponent<RigidBody>();
    rider->AddComponent<CircleCollider>()->SetRadius(0.2f);
    harness.Step(1);
    cartBody->SetVelocity({3.0f, 0.0f});
    cartBody->SetAngularVelocity(90.0f);
    harness.Advance(1.0f);
    EXPECT_NEAR(cart->position().x, 3.0f, 0.06f);
    EXPECT_NEAR(rider->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rider->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rider->GetComponent<RigidBody>()->position().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ph
