/*
 * Runs the home screen with the network switched on and off and checks when the no-internet popup
 * blocks it. Two things decide this: the switch from the remote configuration and the network
 * state when the scene starts. The configuration is applied only after the first home scene has
 * started, so a test that wants the switch to count waits for the apply and then loads home again.
 */
#include "services/connectivity/InternetChecker.h"

#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalRemoteConfigClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/services/SystemConnectivity.h"
#include "platform/store/PreferenceStore.h"
#include "services/config/RemoteConfigController.h"
#include "support/ServiceLaunch.h"

namespace ph {
namespace {

using test::ServiceLaunch;

constexpr const char* kPopup = "PopupNoInternet";

class InternetCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override { PreferenceStore::OpenCurrentInMemory(); }
    void TearDown() override { PreferenceStore::CloseCurrent(); }
};

// A player who has seen the opening story: home stays home (set before the
// launch, which loads the home scene).
struct StorySeen {
    StorySeen() { UserData::isCutSceneCompleted(true); }
};

// StorySeen stands first because base classes are built in the order listed: the flag has to be
// stored before ServiceLaunch loads the home scene.
struct Home : StorySeen, ServiceLaunch {
    explicit Home(const char* network) : ServiceLaunch(SceneType::home, true, network) {}
    bool RunUntilApplied() {
        return RunUntil([this] { return config() && config()->appliedCount() > 0; }, 3.0f);
    }
    // Puts the screen through its start again, now with the applied configuration; the two frames
    // let the load finish and the new objects start.
    void Reload() {
        harness.engine().scenes().LoadScene(SceneType::home);
        harness.Step(2);
    }
    void SetNetwork(NetworkMode mode) { services().systemConnectivity().SetMode(mode); }
};

TEST_F(InternetCheckerTest, WithTheSwitchOffThePopupNeverShows) {
    for (const char* network : {"offline", "online"}) {
        SCOPED_TRACE(network);
        PreferenceStore::OpenCurrentInMemory();
        Home home(network);
        // This holds offline as well: the fetch fails there, and the default texts are applied in
        // its place.
        ASSERT_TRUE(home.RunUntilApplied());
        EXPECT_FALSE(home.config()->isEnableCheckInternet);
        home.Reload();
        home.harness.Advance(0.5f);
        EXPECT_FALSE(home.IsActive(kPopup));
    }
}

TEST_F(InternetCheckerTest, WithTheSwitchOnThePopupBlocksUntilTheNetworkIsBack) {
    Home home("online");
    // Setting the server value changes nothing by itself; the switch is on only after the fetch
    // has delivered it.
    home.services().localRemoteConfig().SetServerValue("enable_check_internet", "1", nullptr);
    home.SetNetwork(NetworkMode::Offline);
    home.harness.Step(1);
    EXPECT_FALSE(home.IsActive(kPopup)) << "the screen started before the remote values applied";
    home.SetNetwork(NetworkMode::Online);  // the fetch needs the network
    ASSERT_TRUE(home.RunUntilApplied());
    ASSERT_TRUE(home.config()->isEnableCheckInternet);

    // The network has to be down before the reload, since the screen decides about the popup as it
    // starts.
    home.SetNetwork(NetworkMode::Offline);
    home.Reload();
    ASSERT_TRUE(home.IsActive(kPopup));
    home.harness.Advance(0.5f);
    home.Tap("ButtonPlay");
    home.harness.Advance(1.0f);
    EXPECT_EQ(home.scene(), SceneType::home) << "the popup covers the play button";

    // The handle follows this one popup and goes empty when it is destroyed. A lookup by name
    // could not tell, as the reloaded scene has a new popup with the same name.
    Handle<SceneObject> before(home.harness.Find(kPopup));
    home.Tap("ButtonRetry");
    home.harness.Step(2);
    EXPECT_FALSE(before.get()) << "retry loads the scene again";
    EXPECT_TRUE(home.IsActive(kPopup)) << "still no network";

    home.SetNetwork(NetworkMode::Online);
    home.harness.Advance(0.5f);
    home.Tap("ButtonRetry");
    home.harness.Step(2);
    EXPECT_FALSE(home.IsActive(kPopup));
    home.harness.Advance(0.5f);
    home.Tap("ButtonPlay");
    // The same tap did nothing while the popup was up, so reaching play now shows that the popup
    // alone was in the way.
    EXPECT_TRUE(home.RunUntil([&] { return home.scene() == SceneType::play; }, 2.0f));
}

}  // namespace
}  // namespace ph
