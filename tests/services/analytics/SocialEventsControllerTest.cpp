/*
 * Takes the social events component through one headless launch: creation, activation, a
 * duplicate, and the clock stopping while the SDK covers the game. The blocks build on each other,
 * so their order matters. The activation count reaches 1 after the first second, and that is the
 * baseline the duplicate must leave alone.
 */
#include "services/analytics/SocialEventsController.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalSocialAppEvents.h"
#include "platform/services/ServicesModule.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "services"};
    return options;
}

TEST(SocialEventsControllerTest, TheLaunchIsActivatedOnceTheSdkIsUpAndTrackingIsDeclared) {
    HeadlessHarness harness(Options());
    harness.LoadScenePath("scenes/splash");
    LocalSocialAppEvents& social = ServicesModule::Get().localSocial();
    SceneObject* first = SceneObject::Create("Social");
    auto* controller = first->AddComponent<SocialEventsController>();
    EXPECT_EQ(SocialEventsController::instance(), controller);
    EXPECT_TRUE(SceneManager::IsKeptScene(first->scene()));
    EXPECT_TRUE(social.initRequested());
    EXPECT_TRUE(social.advertiserTrackingEnabled());
    EXPECT_EQ(social.activationCount(), 0) << "not before the SDK is initialised";
    // The request alone counts nothing; time has to pass until the SDK reports itself initialised,
    // and the activation follows from that.
    harness.Advance(1.0f);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.activationCount(), 1);

    // A later controller removes its object and sends nothing.
    SceneObject* second = SceneObject::Create("Social2");
    second->AddComponent<SocialEventsController>();
    // One frame lets the removal of the second object take effect before it is looked up by name.
    harness.Step(1);
    EXPECT_EQ(harness.Find("Social2"), nullptr);
    EXPECT_EQ(SocialEventsController::instance(), controller);
    EXPECT_EQ(social.activationCount(), 1);

    // While the social SDK covers the game, the game stands still.
    social.SetGameShown(false);
    // No frame is stepped between the call and the check, so the time scale has to change inside
    // SetGameShown itself.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    social.SetGameShown(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ph
