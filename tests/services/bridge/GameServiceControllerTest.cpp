/*
 * Follows the service root from first access through scene loads, a duplicate and a second launch,
 * and checks how a service flag is stored. Calling instance() makes the root, but its start
 * sequence waits for a frame, so checks placed before the first Step see the state before the
 * start. The session count lives in the preference store, which is why the two-launch test opens
 * one directory twice.
 */
#include "services/bridge/GameServiceController.h"

#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdMediationManager.h"
#include "services/analytics/SocialEventsController.h"
#include "services/bridge/MainThreadDispatcher.h"
#include "services/bridge/ServiceData.h"
#include "services/bridge/ServiceKey.h"
#include "services/bridge/VelmoBridge.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// With keepStore true the harness is told to keep the store the test has already opened, which
// lets a count carry over from one launch to the next.
HarnessOptions Options(bool keepStore = false) {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "services"};
    options.keepCurrentStore = keepStore;
    return options;
}

TEST(GameServiceControllerTest, FirstUseMakesTheRootWhichSurvivesSceneLoadsAndStartsOnce) {
    HeadlessHarness harness(Options());
    harness.LoadScene(SceneType::splash);
    GameServiceController* root = GameServiceController::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameServiceController::instance(), root) << "one root per launch";
    EXPECT_TRUE(SceneManager::IsKeptScene(root->object()->scene()));
    ASSERT_TRUE(root->gameConfig);
    EXPECT_EQ(root->gameConfig->remoteConfig.interTimestep, 10);
    EXPECT_EQ(UserData::userSession(), 0) << "the sequence runs when the root first starts";

    // This single frame runs the start sequence; the session count goes from 0 to 1 here and has
    // to stay there for the rest of the test.
    harness.Step(1);
    EXPECT_EQ(UserData::userSession(), 1);
    EXPECT_EQ(AppServices::Current().vSyncCount(), 0);
    EXPECT_EQ(AppServices::Current().targetFrameRate(), 60);
    ASSERT_NE(VelmoBridge::instance(), nullptr);
    EXPECT_NE(VelmoBridge::instance()->mediationManager.get(), nullptr);
    EXPECT_NE(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_NE(SocialEventsController::instance(), nullptr);

    harness.engine().scenes().LoadScene(SceneType::home);
    harness.Step(2);
    EXPECT_EQ(harness.engine().scenes().activeBuildIndex(), SceneType::home);
    EXPECT_EQ(GameServiceController::instance(), root);
    EXPECT_NE(VelmoBridge::instance(), nullptr);

    // The template placed once more (a scene that carries it, say) counts nothing again.
    harness.Instantiate(GameServiceController::kResourcePath);
    harness.Step(2);
    EXPECT_EQ(GameServiceController::instance(), root);
    EXPECT_EQ(UserData::userSession(), 1);
}

TEST(GameServiceControllerTest, TheSecondLaunchCountsTwo) {
    test::TempDir dir;
    // The loop variable is also the expected count: the first pass starts on an empty directory
    // and reads 1, the second finds what the first stored and reads 2.
    for (int launch = 1; launch <= 2; ++launch) {
        ASSERT_TRUE(PreferenceStore::OpenCurrent(dir.path()).Usable());
        {
            // The inner scope ends the harness before the store is closed, so nothing of the
            // launch is alive when its store goes away.
            HeadlessHarness harness(Options(true));
            harness.LoadScene(SceneType::splash);
            ASSERT_NE(GameServiceController::instance(), nullptr);
            harness.Step(1);
            EXPECT_EQ(UserData::userSession(), launch);
        }
        PreferenceStore::CloseCurrent();
    }
}

TEST(GameServiceControllerTest, ServiceFlagsAreStoredAsOneOrZero) {
    HeadlessHarness harness(Options());
    EXPECT_FALSE(ServiceData::playedGame());
    ServiceData::playedGame(true);
    // The fallback of -1 is neither of the stored values, so a missing key cannot pass for 0 or 1.
    EXPECT_EQ(PreferenceStore::Current().GetInt(ServiceKey::keyPlayedGame, -1), 1);
    EXPECT_TRUE(ServiceData::playedGame());
    // Written past the setter, to show that the getter compares with 1 instead of testing for
    // non-zero.
    PreferenceStore::Current().SetInt(ServiceKey::keyPlayedGame, 2);
    EXPECT_FALSE(ServiceData::playedGame()) << "only exactly 1 reads as true";
    ServiceData::playedGame(false);
    EXPECT_EQ(PreferenceStore::Current().GetInt(ServiceKey::keyPlayedGame, -1), 0);
}

}  // namespace
}  // namespace ph
