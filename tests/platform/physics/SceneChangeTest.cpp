#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::ContactLog;

// A scene replaced at once from inside a contact handler takes its world with
// it; objects kept across loads keep their physics in the kept scene's world.
TEST(SceneChangeTest, WorldsGoWithTheirScenesAndKeptObjectsKeepSimulating) {
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "physics"}}};
    ASSERT_TRUE(harness.LoadScenePath("scenes/pile"));
    SceneObject* keptFloor = test::Wall("KeptFloor", {20.0f, 0.0f}, {4.0f, 0.5f});
    SceneObject* keeper = test::Ball("Keeper", {20.0f, 3.0f}, 0.25f);
    SceneObject::KeepAcrossLoads(keptFloor);
    SceneObject::KeepAcrossLoads(keeper);
    int loads = 0;
    harness.Find("Sensor")->AddComponent<ContactLog>()->onContact = [&](ContactLog&,
                                                                        const Contact&) {
        if (loads++ == 0) harness.LoadScenePath("scenes/empty");
    };

    harness.Advance(0.5f);
    harness.Find("Pins")->SetActive(false);  // the pile falls onto the sensor
    harness.Advance(3.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(harness.Find("Sensor"), nullptr);
    EXPECT_NEAR(keeper->position().y, 0.25f + 0.25f, 0.02f);
    PhysicsModule* physics = PhysicsModule::Current();
    ASSERT_EQ(physics->worlds().size(), 1u);  // the kept scene's; the new one has no physics
    EXPECT_EQ(physics->worlds()[0]->bodyCount(), 1);
    EXPECT_EQ(physics->worlds()[0]->colliderCount(), 2);
    EXPECT_EQ(Physics::OverlapCircleAll({0.0f, 2.0f}, 10.0f).size(), 0u);
    EXPECT_EQ(Physics::OverlapPoint(keeper->position().xy()), keeper->GetComponent<Collider>());
    EXPECT_EQ(harness.log().Count(LogLevel::Warning), 0) << harness.log().Text();
}

}  // namespace
}  // namespace ph
