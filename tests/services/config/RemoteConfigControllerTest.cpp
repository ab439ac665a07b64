/*
 * Runs launches of the service root against a local configuration server and checks which value
 * wins: the built-in default, the freshly fetched text, or the text cached by an earlier launch.
 * Launch fills the server and sets the fetch outcome, then steps the first frame, which starts the
 * configuration; tests wait with RunUntilApplied before they read results. Launches within a test
 * share the preference store opened in SetUp, so cached texts and the first-open flag carry from
 * one to the next unless the test opens a new store.
 */
#include "services/config/RemoteConfigController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/scene_flow/SceneType.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalMessagingClient.h"
#include "platform/services/LocalRemoteConfigClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"
#include "services/bridge/ServiceData.h"
#include "services/bridge/VelmoBridge.h"
#include "support/ServiceLaunch.h"

namespace ph {
namespace {

using test::ServiceLaunch;
using Server = std::vector<std::pair<std::string, std::string>>;

// SetUp gives each test an empty store in memory, and TearDown closes it after the launches made
// in the test body are gone.
class RemoteConfigControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { PreferenceStore::OpenCurrentInMemory(); }
    void TearDown() override { PreferenceStore::CloseCurrent(); }
};

// A launch of the service root alone, its server holding `server`.
struct Launch : ServiceLaunch {
    // Server values and outcome are set before the first frame because that frame starts the
    // configuration; set afterwards, they could come too late for the fetch.
    explicit Launch(const Server& server = {}, FetchOutcome outcome = FetchOutcome::Success)
        : ServiceLaunch(SceneType::play, false) {
        for (const auto& [key, text] : server) {
            services().localRemoteConfig().SetServerValue(key, text, nullptr);
        }
        services().localRemoteConfig().SetOutcome(outcome);
        harness.Step(1);  // the root starts, and with it the remote configuration
    }

    // A fallback after a failed fetch counts as applied too, so this waits for any outcome that
    // sets values. config() is tested first because it can still be null.
    bool RunUntilApplied() {
        return RunUntil([this] { return config() && config()->appliedCount() > 0; }, 5.0f);
    }
    // Reads the value held by the ad manager, not the one in the configuration record, so a check
    // also covers the hand-over between them. The bridge must exist by then, which the frame
    // stepped in the constructor takes care of.
    float capping() {
        VelmoBridge* bridge = VelmoBridge::instance();
        return bridge->mediationManager->cappingAoaFromInter;
    }
    std::vector<AnalyticsEventRecord> events() { return services().localAnalytics().TakeEvents(); }
    // The events are kept in a local list so that begin and end belong to the same vector; two
    // calls of events() would return two different ones.
    int Count(const std::string& name) {
        std::vector<AnalyticsEventRecord> all = events();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& e) { return e.name == name; }));
    }
};

// Each text differs from the default of its key, for example 45 against 10 or 0 against 1, so a
// server value that slips through a failed fetch breaks one of the checks for defaults.
const Server kEveryKeyChanged = {
    {"enable_check_internet", "1"},
    {"event_halloween_enable", "0"},
    {"interval_between_two_inter", "45"},
    {"capping_aoa_from_inter", "25"},
    {"AOA_enable", "0"},
    {"AOA_start_session", "5"},
};

TEST_F(RemoteConfigControllerTest, AFailedOrThrottledFirstFetchAppliesEveryKeysDefaultText) {
    struct Case {
        FetchOutcome outcome;
        const char* message;
    };
    for (Case c :
         {Case{FetchOutcome::Error, "Error"}, Case{FetchOutcome::Throttled, "Throttled"}}) {
        SCOPED_TRACE(c.message);
        // A new store for each case, so the second outcome cannot find anything the first one left
        // behind.
        PreferenceStore::OpenCurrentInMemory();
        Launch launch(kEveryKeyChanged, c.outcome);
        ASSERT_TRUE(launch.RunUntilApplied());
        launch.harness.Step(2);
        RemoteConfigController& config = *launch.config();
        EXPECT_FALSE(config.isEnableCheckInternet) << "the connectivity check stays off";
        EXPECT_TRUE(config.isEnableHalloween);
        EXPECT_EQ(config.remoteConfigData.interTimestep, 10);
        EXPECT_EQ(launch.capping(), 10.0f);
        EXPECT_TRUE(config.isEnableAoa);
        EXPECT_EQ(config.aoaStartSessionShow, 2);
        // Some of these fields hold the same values before the fetch, so the fields alone would
        // not prove much. The log lines show that each default text really went through the
        // parser.
        for (const char* line : {"TryParseIntData: enable_check_internet value: 0",
                                 "TryParseIntData: event_halloween_enable value: 1",
                                 "TryParseIntData: interval_between_two_inter value: 10",
                                 "TryParseIntData: capping_aoa_from_inter value: 10",
                                 "TryParseIntData: AOA_enable value: 1",
                                 "TryParseIntData: AOA_start_session value: 2"}) {
            EXPECT_TRUE(launch.harness.log().Contains(LogLevel::Info, line)) << line;
        }
        EXPECT_FALSE(PreferenceStore::Current().HasKey("interval_between_two_inter"))
            << "nothing is cached from a failed fetch";
        std::vector<AnalyticsEventRecord> events = launch.events();
        auto failed = std::find_if(events.begin(), events.end(), [](const auto& e) {
            return e.name == "remote_config_load_failed";
        });
        // The test has to stop here if the event is missing, since the lines below dereference the
        // iterator.
        ASSERT_NE(failed, events.end());
        ASSERT_EQ(failed->parameters.size(), 1u);
        EXPECT_EQ(failed->parameters[0].name, "load_config_failed_message");
        // std::get throws if the parameter holds another type, so this checks the type along with
        // the text.
        EXPECT_EQ(std::get<std::string>(failed->parameters[0].value), c.message);
    }
}

TEST_F(RemoteConfigControllerTest, AFetched30IsStoredAndAppliedAgainByAThrottledLaunch) {
    {
        // The block ends the first launch before the second begins, while the store stays open and
        // carries the text 30 across.
        Launch launch(Server{{"interval_between_two_inter", "30"}});
        EXPECT_EQ(launch.config()->remoteConfigData.interTimestep, 10) << "before the fetch";
        ASSERT_TRUE(launch.RunUntilApplied());
        EXPECT_EQ(launch.config()->remoteConfigData.interTimestep, 30);
        EXPECT_EQ(GameServiceController::instance()->gameConfig->remoteConfig.interTimestep, 30)
            << "the pacing reads the asset's record";
        launch.harness.Step(2);
        EXPECT_EQ(PreferenceStore::Current().GetString("interval_between_two_inter"), "30");
        EXPECT_EQ(launch.Count("remote_config_load_success"), 1);
        // The messaging token is noted, never written out.
        ASSERT_TRUE(launch.RunUntil(
            [&] {
                return launch.harness.log().Contains(LogLevel::Info,
                                                     "Received a messaging registration token");
            },
            1.0f));
        EXPECT_FALSE(launch.harness.log().Contains(LogLevel::Info,
                                                   launch.services().localMessaging().token()));
    }
    // The server now holds 45, but a throttled fetch cannot deliver it. The value goes from 10 to
    // the cached 30; 45 would mean that the outcome was ignored, and a lasting 10 that the cache
    // was.
    Launch throttled(Server{{"interval_between_two_inter", "45"}}, FetchOutcome::Throttled);
    EXPECT_EQ(throttled.config()->remoteConfigData.interTimestep, 10) << "the asset's own value";
    ASSERT_TRUE(throttled.RunUntilApplied());
    EXPECT_EQ(throttled.config()->remoteConfigData.interTimestep, 30);
    EXPECT_TRUE(throttled.harness.log().Contains(LogLevel::Info, "Fetch throttled until "));
}

TEST_F(RemoteConfigControllerTest, TheEventFlagIsOnOnlyForExactlyOne) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Text that is not a number leaves the flag on, as with "abc". A number other than 1 turns it
    // off, so "2" and "-1" count the same as "0".
    for (Case c : {Case{"1", true}, Case{"2", false}, Case{"0", false}, Case{"abc", true},
                   Case{" 1 ", true}, Case{"", true}, Case{"-1", false}}) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Launch launch(Server{{"event_halloween_enable", c.text}});
        ASSERT_TRUE(launch.RunUntilApplied());
        EXPECT_EQ(launch.config()->isEnableHalloween, c.expected);
    }
}

TEST_F(RemoteConfigControllerTest, OnlyAWholeNumberChangesTheCapping) {
    struct Case {
        const char* text;
        float expected;
    };
    // Rejected texts leave the capping at 10: "15.5" and "1e3" are not plain whole numbers,
    // 99999999999 lies beyond the 32-bit maximum of 2147483647, and "+-3" has two signs. One
    // leading plus is accepted, so "+20" gives 20.
    for (Case c : {Case{"15.5", 10.0f}, Case{"15", 15.0f}, Case{"+20", 20.0f}, Case{"1e3", 10.0f},
                   Case{"99999999999", 10.0f}, Case{"+-3", 10.0f}}) {
        SCOPED_TRACE(c.text);
        // The cases share one store, but each fetch succeeds and replaces the text cached by the
        // case before it.
        Launch launch(Server{{"capping_aoa_from_inter", c.text}});
        ASSERT_TRUE(launch.RunUntilApplied());
        launch.harness.Step(2);
        EXPECT_EQ(launch.capping(), c.expected);
        EXPECT_EQ(PreferenceStore::Current().GetString("capping_aoa_from_inter"), c.text)
            << "the text is cached as fetched";
    }
}

TEST_F(RemoteConfigControllerTest, FirstOpenIsLoggedOnceAndNeverByALaunchWhoseDependenciesFail) {
    {
        Launch broken(kEveryKeyChanged);
        // The first frame has already run in the constructor. The checks below show that the
        // status still arrives in time to stop the fetch.
        broken.services().localAnalytics().SetDependencyStatus(
            DependencyStatus::UnavailableMissing);
        // Nothing will be applied here, so there is no event to wait for; three seconds simply
        // pass.
        broken.harness.Advance(3.0f);
        EXPECT_EQ(broken.Count("campaign_first_open"), 0);
        EXPECT_FALSE(ServiceData::playedGame());
        EXPECT_EQ(broken.services().localRemoteConfig().fetchCount(), 0) << "no fetch";
        EXPECT_EQ(broken.config()->appliedCount(), 0) << "nothing applied, not even the cache";
        EXPECT_TRUE(broken.config()->isEnableHalloween);
        EXPECT_TRUE(broken.harness.log().Contains(LogLevel::Error, "UnavailableMissing"));
    }
    // Expected counts for two good launches in a row: the first logs the event and sets the played
    // flag, and the second, with the flag set, logs nothing. Had the broken launch used up the
    // first open, the first count would be 0 as well.
    for (int expected : {1, 0}) {
        Launch launch;
        ASSERT_TRUE(launch.RunUntilApplied());
        launch.harness.Step(2);
        EXPECT_EQ(launch.Count("campaign_first_open"), expected);
        EXPECT_TRUE(ServiceData::playedGame());
    }
}

}  // namespace
}  // namespace ph
