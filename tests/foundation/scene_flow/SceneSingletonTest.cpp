/*
 * Checks that the first component of a SceneSingleton type stays the instance and that a later one
 * removes only itself.
 */
#include <gtest/gtest.h>

#include "foundation/scene_flow/SceneSingleton.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {
namespace {

// A bare type used only here, registered so that it can be added as a component.
class OnlyOne : public SceneSingleton<OnlyOne> {};
PH_REGISTER_COMPONENT(OnlyOne) {}

TEST(SceneSingletonTest, ASecondInstanceRemovesItselfAndTheFirstStays) {
    HeadlessHarness harness;
    SceneObject* first = SceneObject::Create("First");
    OnlyOne* one = first->AddComponent<OnlyOne>();
    EXPECT_EQ(OnlyOne::Instance(), one);

    SceneObject* second = SceneObject::Create("Second");
    second->AddComponent<OnlyOne>();
    EXPECT_TRUE(harness.log().Contains(
        LogLevel::Error, "Another instance of OnlyOne is already exist! Destroying self..."));
    EXPECT_EQ(second->GetComponent<OnlyOne>(), nullptr);
    EXPECT_FALSE(second->isDestroyed()) << "the object that carried it stays";
    EXPECT_EQ(OnlyOne::Instance(), one);

    // Instance must go back to null after the destruction, not on to a new object.
    SceneObject::Destroy(first);
    harness.Step(1);
    EXPECT_EQ(OnlyOne::Instance(), nullptr) << "no lazy creation, no dangling instance";
}

}  // namespace
}  // namespace ph
