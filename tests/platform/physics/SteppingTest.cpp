/*
 * Checks how the physics steps: that a run repeats exactly, that fast bodies are stopped by thin
 * walls, and that unusable shapes are reported and can be repaired. Each scenario builds its own
 * HeadlessHarness, so worlds and logs don't carry over between runs, and time moves only through
 * Advance or Step. RunPile returns copied values rather than object pointers, because its harness
 * is gone by the time two runs are compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::ContactLog;

struct Placement {
    std::string path;
    Vec3 position;
    Vec3 angles;
    // Stricter than comparing floats with ==: 0.0 and -0.0 count as different here.
    bool operator==(const Placement& o) const {
        // Bit for bit: the same run must give the same numbers, not close ones.
        return path == o.path && std::memcmp(&position, &o.position, sizeof position) == 0 &&
               std::memcmp(&angles, &o.angles, sizeof angles) == 0;
    }
};

// Loads the pile scene (every collider kind, nested bodies, pins), pulls a
// pin, and lets it all fall and settle.
std::vector<Placement> RunPile(int* fires = nullptr) {
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "physics"}}};
    EXPECT_TRUE(harness.LoadScenePath("scenes/pile"));
    // Attached before the pins are pulled, so the log sees the whole fall.
    auto* sensorLog = harness.Find("Sensor")->AddComponent<ContactLog>();
    harness.Advance(1.0f);
    // The two pins go in different ways, one by moving its transform and one by deactivation, so
    // both kinds of change are part of the repeated run.
    harness.Find("Pins/PinA")->SetLocalPosition({-6.0f, 0.0f, 0.0f});
    harness.Find("Pins/PinB")->SetActive(false);
    harness.Advance(3.0f);
    // (The fixture project's collision matrix names a missing layer on purpose.)
    for (const auto& line : harness.log().Lines()) {
        // Info lines and the expected matrix complaint are skipped; any other line fails the test
        // with its own text.
        if (line.level == LogLevel::Info || line.text.find("collisionMatrix") != std::string::npos)
            continue;
        ADD_FAILURE() << line.text;
    }
    std::vector<Placement> out;
    SceneManager::Get().active().ForEach([&](SceneObject* o) {
        out.push_back({o->Path(), o->position(), o->eulerAngles()});
    });
    // Read while the harness still exists, since the log belongs to an object in its scene. Only
    // trigger contacts are counted.
    if (fires) *fires = sensorLog->Count(true);
    return out;
}

TEST(SteppingTest, TheSameSceneSteppedTwiceGivesIdenticalPlacements) {
    int fires = 0;
    std::vector<Placement> first = RunPile(&fires);
    std::vector<Placement> second = RunPile();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << first[i].path;

    // And it really ran: everything fell past the pins and stayed in the bowl
    // (a one-sided chain, solid inside), passing the trigger at its bottom.
    for (const Placement& p : first) {
        // Keeps only top-level objects whose path starts with "Holder": "Holder1" is checked,
        // while "Holder1/Body" and "Pins/PinA" are skipped.
        if (p.path.rfind("Holder", 0) != 0 || p.path.find('/') != std::string::npos) continue;
        EXPECT_LT(p.position.y, 3.8f) << p.path;
        EXPECT_GT(p.position.y, 0.0f) << p.path;
        EXPECT_LT(std::fabs(p.position.x), 3.0f) << p.path;
    }
    EXPECT_GT(fires, 5);
}

// A small fast body does not pass through a thin wall, moving or still.
TEST(SteppingTest, SmallFastBallsDoNotTunnel) {
    for (bool wallMoves : {false, true}) {
        SCOPED_TRACE(wallMoves ? "dynamic plank" : "static wall");
        HeadlessHarness harness;
        // Without gravity the ball flies straight along y = 0 and the dynamic plank doesn't fall
        // out of its way.
        Physics::SetGravity({0.0f, 0.0f});
        SceneObject* wall = test::Wall("Wall", {5.0f, 0.0f}, {0.05f, 2.0f});
        if (wallMoves) wall->AddComponent<RigidBody>()->SetMass(50.0f);
        auto* wallLog = wall->AddComponent<ContactLog>();
        SceneObject* ball = test::Ball("Ball", {0.0f, 0.0f}, 0.05f);
        // At 1.5 units a step the ball would stand at 1.5, 3.0, 4.5 and then 6.0. The wall spans
        // only 4.975 to 5.025, so no step would end in overlap, and only a check along the path
        // can catch the hit.
        ball->GetComponent<RigidBody>()->SetVelocity({90.0f, 0.0f});  // 1.5 units a step
        harness.Advance(0.5f);
        EXPECT_LT(ball->position().x, 5.0f);
        // Exactly one: none would mean the ball was missed, and more would mean it touched the
        // wall again after parting.
        EXPECT_EQ(wallLog->Count(false), 1);
    }
}

// Shapes the physics cannot take are refused with a clear error, never a crash;
// fixing the shape brings the collider in.
TEST(SteppingTest, BadShapesAreRefusedWithAReason) {
    // One bad shape: make adds it, reason is a piece of the expected error text, and fix repairs
    // it. Each fix casts to the concrete type its own make created, so the two must be changed
    // together.
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject*)> make;
        const char* reason;
        std::function<void(Collider*)> fix;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero circle",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CircleCollider>();
             c->SetRadius(0.0f);
             return c;
         },
         "radius is too small",
         [](Collider* c) { static_cast<CircleCollider*>(c)->SetRadius(0.3f); }},
        {"flat box",
         [](SceneObject* o) {
             auto* c = o->AddComponent<BoxCollider>();
             c->SetSize({2.0f, 0.0f});
             return c;
         },
         "size above 0",
         [](Collider* c) {
             static_cast<BoxCollider*>(c)->SetSize({1.0f, 1.0f});
         }},
        {"crossing polygon",
         [](SceneObject* o) {
             auto* c = o->AddComponent<PolygonCollider>();
             // The edge from (0,0) to (2,2) meets the edge from (2,0) to (0,1) at about (0.67,
             // 0.67).
             c->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 1}});
             return c;
         },
         "edges cross",
         [](Collider* c) {
             static_cast<PolygonCollider*>(c)->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
         }},
        {"polygon on one spot",
         [](SceneObject* o) {
             auto* c = o->AddComponent<PolygonCollider>();
             // The corners lie about 0.001 apart and are expected to count as one spot, hence an
             // error about too few points.
             c->SetPoints({{1, 1}, {1, 1.001f}, {1.001f, 1}});
             return c;
         },
         "at least 3 points",
         [](Collider* c) {
             static_cast<PolygonCollider*>(c)->SetPoints({{0, 0}, {1, 0}, {0, 1}});
         }},
        {"chain of one point",
         [](SceneObject* o) {
             auto* c = o->AddComponent<ChainCollider>();
             // Two entries but a single distinct point, so the list length alone would not reveal
             // the problem.
             c->SetPoints({{0, 0}, {0, 0}});
             return c;
         },
         "at least 2 points",
         [](Collider* c) {
             static_cast<ChainCollider*>(c)->SetPoints({{-1, 0}, {1, 0}});
         }},
        {"edge not a number",
         [nan](SceneObject* o) {
             auto* c = o->AddComponent<EdgeCollider>();
             c->SetPoints({{0, 0}, {nan, 1}});
             return c;
         },
         "not a number",
         [](Collider* c) {
             static_cast<EdgeCollider*>(c)->SetPoints({{-1, 0}, {1, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness harness;
        SceneObject* o = test::Place("Shape", {0.0f, 0.0f});
        Collider* collider = c.make(o);
        harness.Step(2);
        // "Shape" is the name given to Place above; the error must say which object is at fault.
        EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "on Shape: ")) << harness.log().Text();
        EXPECT_TRUE(harness.log().Contains(LogLevel::Error, c.reason)) << harness.log().Text();
        EXPECT_TRUE(Physics::OverlapCircleAll({0.0f, 0.0f}, 3.0f).empty());
        c.fix(collider);
        // No step runs between the fix and this query, so the repaired collider must be found at
        // once, and exactly once. Every repaired shape lies within reach of this circle.
        EXPECT_EQ(Physics::OverlapCircleAll({0.0f, 0.0f}, 3.0f), std::vector<Collider*>{collider});
    }
}

}  // namespace
}  // namespace ph
