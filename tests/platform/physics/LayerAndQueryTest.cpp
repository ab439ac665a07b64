/*
 * Checks how layers decide what collides and what queries find. The first test drops balls on
 * floors under a collision matrix loaded from fixture settings; the other two use a plain harness
 * and query shapes placed by hand, mostly without stepping. Expected distances follow from the
 * sizes and places given to the shapes, so changing a shape means working them out again.
 * Destroyed objects stay visible to queries until a step has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/Physics.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// Gathers names into a set, so comparisons ignore the order of the results and would not notice a
// collider returned twice.
std::set<std::string> Names(const std::vector<Collider*>& colliders) {
    std::set<std::string> names;
    for (Collider* c : colliders) names.insert(c->object()->name());
    return names;
}

// The fixture project ignores Ball-Pin and Ghost-everything; a layer that
// does not exist is reported and its entry skipped.
TEST(LayerAndQueryTest, CollisionMatrixFromProjectSettingsFilters) {
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "physics"}}};
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "collisionMatrix.ignore[2]"))
        << harness.log().Text();
    struct Case {
        const char* ball;
        const char* floor;
        bool rests;
    };
    // Ghost against Ground is listed both ways round because an ignored pair has to be ignored
    // whichever side is the ball.
    const Case cases[] = {
        {"Ball", "Ground", true},   {"Ball", "Pin", false},     {"Stone", "Pin", true},
        {"Ghost", "Ground", false}, {"Ground", "Ghost", false}, {"Default", "Default", true},
    };
    std::vector<SceneObject*> balls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Floors are 2 wide and 3 apart, which leaves a gap of 1 between them, so a ball meets
        // only the floor of its own case.
        float x = 3.0f * static_cast<float>(i);
        test::Wall("Floor" + std::to_string(i), {x, 0.0f}, {2.0f, 0.5f}, cases[i].floor);
        balls.push_back(test::Ball("Ball" + std::to_string(i), {x, 1.0f}, 0.25f, cases[i].ball));
    }
    harness.Advance(1.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].ball) + " on " + cases[i].floor);
        if (cases[i].rests) {
            // The floor's top is at 0.25 and the radius is 0.25, so a resting centre is at 0.5.
            EXPECT_NEAR(balls[i]->position().y, 0.5f, 0.02f);
        } else {
            EXPECT_LT(balls[i]->position().y, -2.0f);
        }
    }

    // A layer changed at run time filters from the next step on.
    SceneObject* floor0 = harness.Find("Floor0");
    // Ball 0 has been resting on this floor. Ball and Pin ignore each other in the fixture, so the
    // change must end a contact that already exists.
    floor0->SetLayer(Layers::NameToLayer("Pin"));
    harness.Advance(0.5f);
    EXPECT_LT(balls[0]->position().y, -0.2f);
}

// A pin's blocking test: a ray from its head along its body, on the pin layer,
// hits its own collider (it starts inside) and any pin lying across it.
TEST(LayerAndQueryTest, RayFromPinHeadIsBlockedByCrossingPinUntilItGoes) {
    HeadlessHarness harness;
    LayerMask pins = Layers::Mask({"Pin"});
    SceneObject* pin = test::Wall("Pin", {0.0f, 0.0f}, {4.0f, 0.3f}, "Pin");
    SceneObject* head = test::Place("Head", {-1.9f, 0.0f}, pin);
    SceneObject* crossing = test::Wall("Crossing", {1.0f, 0.0f}, {0.3f, 4.0f}, "Pin");
    test::Wall("Ball", {-1.0f, 0.0f}, {0.2f, 0.2f}, "Ball");  // on the path, not a pin
    auto* own = pin->GetComponent<Collider>();

    // Reads the positions afresh on each call. Here the head is at -1.9 and the pin's centre at 0,
    // so the ray runs along +x, and its length of 4 takes it past the pin's far end at 2.
    auto hitsAlongPin = [&] {
        Vec2 from = head->position().xy();
        Vec2 along = (pin->position().xy() - from).Normalized();
        return Physics::RayCastAll(from, along, 4.0f, pins);
    };
    std::vector<RayHit> hits = hitsAlongPin();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, own);
    // The ray starts inside the pin's own collider, which counts as a hit at distance 0 and so
    // sorts first.
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].object, crossing);
    // The crossing pin's near face is at 1.0 - 0.15 = 0.85, which is 2.75 from the head at -1.9.
    EXPECT_NEAR(hits[1].distance, 1.9f + 1.0f - 0.15f, 0.02f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);

    SceneObject::Destroy(crossing);
    // Destruction takes effect during a step; without one the crossing pin would still block the
    // ray.
    harness.Step(1);
    hits = hitsAlongPin();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, own);

    // The closest hit from outside, and a zero direction testing the start point.
    std::optional<RayHit> first = Physics::RayCast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->collider, own);
    // From -5 to the pin's left end at -2 is 3. The box on the Ball layer starts at -1.1, so it is
    // not the closest hit even with no mask given.
    EXPECT_NEAR(first->distance, 3.0f, 0.02f);
    EXPECT_NEAR(first->point.x, -2.0f, 0.02f);
    EXPECT_NEAR(first->normal.x, -1.0f, 1e-4f);
    // A reach of 2.5 ends at x = -2.5, short of the pin.
    EXPECT_FALSE(Physics::RayCast({-5.0f, 0.0f}, {1.0f, 0.0f}, 2.5f).has_value());
    // The pin covers heights from -0.15 to 0.15, so a point at 0.1 is inside it and the one at 1.0
    // below is not.
    std::optional<RayHit> tap = Physics::RayCast({1.5f, 0.1f}, {0.0f, 0.0f}, 10.0f, pins);
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(tap->collider, own);
    EXPECT_FALSE(Physics::RayCast({1.5f, 1.0f}, {0.0f, 0.0f}, 10.0f, pins).has_value());
}

TEST(LayerAndQueryTest, OverlapCircleFindsShapesInReachOnTheMaskedLayers) {
    HeadlessHarness harness;
    test::Ball("Near", {1.5f, 0.0f}, 0.25f, "Ball");
    // Its nearest point is at 2.4 - 0.5 = 1.9, within the radius of 2. Far comes no closer than
    // 3.0 - 0.45 = 2.55 and must stay out of all results.
    test::Ball("Rim", {2.4f, 0.0f}, 0.5f, "Ball");  // centre outside, shape inside
    test::Ball("Far", {3.0f, 0.0f}, 0.45f, "Ball");
    test::Wall("PinAcross", {0.0f, 1.0f}, {3.0f, 0.2f}, "Pin");
    test::Ball("Drop", {-1.0f, 0.0f}, 0.25f, "Item")->GetComponent<Collider>()->SetTrigger(true);
    test::Wall("Floor", {0.0f, -1.5f}, {8.0f, 1.0f}, "Ground");

    struct Case {
        LayerMask mask;
        bool triggers;
        std::set<std::string> found;
    };
    // The first two rows differ only in the trigger flag, which decides whether Drop is found. An
    // empty mask matches nothing.
    const Case cases[] = {
        {Layers::Mask({"Ball", "Item"}), true, {"Near", "Rim", "Drop"}},
        {Layers::Mask({"Ball", "Item"}), false, {"Near", "Rim"}},
        {Layers::Mask({"Pin", "Ground"}), true, {"PinAcross", "Floor"}},
        {Layers::kEverything, true, {"Near", "Rim", "Drop", "PinAcross", "Floor"}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics::OverlapCircleAll({0.0f, 0.0f}, 2.0f, c.mask, c.triggers)),
                  c.found);
    }
    // Objects waiting for destruction are still found until the frame ends.
    SceneObject::Destroy(harness.Find("Near"));
    EXPECT_EQ(Names(Physics::OverlapCircleAll({0.0f, 0.0f}, 2.0f, Layers::Mask({"Ball"}))),
              (std::set<std::string>{"Near", "Rim"}));
    harness.Step(1);
    EXPECT_EQ(Names(Physics::OverlapCircleAll({0.0f, 0.0f}, 2.0f, Layers::Mask({"Ball"}))),
              (std::set<std::string>{"Rim"}));
}

}  // namespace
}  // namespace ph
