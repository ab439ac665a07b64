/*
 * Checks the outlines that physics reports for debug drawing: their world-space geometry and the
 * kind given to each collider. One scene holds a box, a circle, an edge and a looped chain on
 * differing bodies; its outlines are read once before any step and again after the ball has come
 * to rest.
 */
#include <gtest/gtest.h>

#include <map>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"

namespace ph {
namespace {

// Keyed by object name, so names in the scene must be unique: a second collider under the same
// name would replace the first and the expected count of 5 would not hold.
std::map<std::string, DebugOutline> ByObject() {
    std::map<std::string, DebugOutline> out;
    for (DebugOutline& o : Physics::DebugOutlines()) out[o.collider->object()->name()] = o;
    return out;
}

TEST(DebugOutlineTest, OutlinesComeInWorldUnitsWithTheirKind) {
    HeadlessHarness harness;
    SceneObject* floor = test::Wall("Floor", {1.0f, -1.0f}, {2.0f, 1.0f});
    floor->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    test::Ball("Sensor", {5.0f, 5.0f}, 0.5f)->GetComponent<Collider>()->SetTrigger(true);
    SceneObject* lift = test::Place("Lift", {-3.0f, 0.0f});
    lift->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    lift->AddComponent<EdgeCollider>()->SetPoints({{-1.0f, 0.0f}, {1.0f, 0.0f}});
    SceneObject* ring = test::Place("Ring", {0.0f, -10.0f});
    ring->AddComponent<ChainCollider>()->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    ring->GetComponent<ChainCollider>()->SetLoop(true);
    SceneObject* ball = test::Ball("Ball", {1.0f, 1.0f}, 0.25f);

    std::map<std::string, DebugOutline> outlines = ByObject();
    ASSERT_EQ(outlines.size(), 5u);
    // The floor, turned a quarter: 1 wide and 2 tall, around (1, -1).
    const DebugOutline& f = outlines["Floor"];
    EXPECT_EQ(f.kind, OutlineKind::Static);
    EXPECT_TRUE(f.closed);
    ASSERT_EQ(f.points.size(), 4u);
    for (Vec2 p : f.points) {
        // Corners are tested by their distance from the centre, so the order in which they are
        // listed does not matter.
        EXPECT_NEAR(std::fabs(p.x - 1.0f), 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(p.y + 1.0f), 1.0f, 1e-4f);
    }
    const DebugOutline& s = outlines["Sensor"];
    // The sensor is made as a ball with a dynamic body, yet being a trigger decides its kind.
    EXPECT_EQ(s.kind, OutlineKind::Trigger);
    EXPECT_TRUE(s.isCircle);
    EXPECT_EQ(s.center, Vec2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(s.radius, 0.5f);
    EXPECT_EQ(s.points.size(), 24u);
    const DebugOutline& l = outlines["Lift"];
    EXPECT_EQ(l.kind, OutlineKind::Kinematic);
    EXPECT_FALSE(l.closed);
    // The edge's local ends at -1 and 1 are shifted by the lift's x of -3.
    EXPECT_EQ(l.points, (std::vector<Vec2>{{-4.0f, 0.0f}, {-2.0f, 0.0f}}));
    const DebugOutline& r = outlines["Ring"];
    EXPECT_EQ(r.kind, OutlineKind::Static);
    ASSERT_EQ(r.points.size(), 5u);  // the loop back to the start included
    EXPECT_EQ(r.points.front(), r.points.back());
    EXPECT_EQ(outlines["Ball"].kind, OutlineKind::Dynamic);

    harness.Advance(2.0f);  // the ball lands on the floor and falls asleep
    // The outlines are copies taken earlier, so they must be fetched again to see the new state.
    DebugOutline b = ByObject()["Ball"];
    EXPECT_EQ(b.kind, OutlineKind::Sleeping);
    EXPECT_NEAR(b.center.y, ball->position().y, 1e-5f);
    // The turned floor reaches from -2 to 0, so a ball of radius 0.25 rests with its centre at
    // 0.25.
    EXPECT_NEAR(b.center.y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace ph
