/*
 * Tests when an app-open ad may appear, and what showing, paying and closing it changes in the
 * rest of the service code. A test writes the launch count to an in-memory store, runs frames
 * until the ad has loaded, then drives the controller or the application state and reads the
 * result from the local ad network. The store, the application state and the device clock offset
 * are shared by the whole process, so whatever a test changes there must be put back or opened
 * anew before the next case.
 */
#include "services/ads/AppOpenAdController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/scene_flow/SceneType.h"
#include "platform/app/ApplicationState.h"
#include "platform/app/Time.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalAppOpenAdNetwork.h"
#include "platform/services/LocalRemoteConfigClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/DeviceClock.h"
#include "platform/ui/TextLabel.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/RemoteConfigController.h"
#include "support/ServiceLaunch.h"

namespace ph {
namespace {

using test::ServiceLaunch;

// Opens a new store before each test. gtest runs TearDown even when a fatal assertion ends the
// body early, so a test that stops while the app is reported as in the background still hands on a
// foreground state.
class AppOpenAdControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { PreferenceStore::OpenCurrentInMemory(); }
    void TearDown() override {
        ApplicationState::Report(AppState::Foreground);
        PreferenceStore::CloseCurrent();
    }
};

// A later launch of the service root alone (the launch count says which),
// run until its app-open ad has loaded.
struct AdLaunch : ServiceLaunch {
    // Stores one less than the wanted number because the launch adds itself: AdLaunch(2) stores 1
    // and counts as the second. The count must be in the store ahead of the first step made here.
    // The components are looked up after that step, and a pointer stays null when its object is
    // not found.
    explicit AdLaunch(int launchNumber) : ServiceLaunch(SceneType::play, false) {
        PreferenceStore::Current().SetInt(AppOpenAdController::keyAmountOpen, launchNumber - 1);
        harness.Step(1);
        controller = harness.Get<AppOpenAdController>("AppOpenAdController");
        bridge = VelmoBridge::instance();
        manager = bridge ? bridge->mediationManager.get() : nullptr;
    }
    bool RunUntilLoaded() {
        // The null check comes first, so a missing controller ends as a failed wait after 3
        // seconds and not as a crash.
        return RunUntil([this] { return controller && controller->_appOpenAd; }, 3.0f);
    }
    LocalAppOpenAdNetwork& network() { return services().localAppOpenAds(); }
    LocalAdNetwork& ads() { return services().localAds(); }
    const AnalyticsEventRecord* Event(const std::vector<AnalyticsEventRecord>& events,
                                      const std::string& name) {
        // Returns the first event of that name, or null when there is none. The pointer leads into
        // the caller's vector, so it holds only as long as that vector lives unchanged.
        auto it = std::find_if(events.begin(), events.end(),
                               [&](const auto& e) { return e.name == name; });
        return it == events.end() ? nullptr : &*it;
    }

    AppOpenAdController* controller = nullptr;
    VelmoBridge* bridge = nullptr;
    AdMediationManager* manager = nullptr;
};

// Both launches use the one store from SetUp, which is how the second knows that it is not the
// first.
TEST_F(AppOpenAdControllerTest, TheFirstLaunchGoesStraightHomeAndTheSecondShowsTheAdBeforeHome) {
    {
        // The block ends this launch before the next one begins, while the count it saved stays in
        // the store.
        ServiceLaunch first(SceneType::splash, true);
        ASSERT_TRUE(first.RunUntil([&] { return first.scene() == SceneType::home; }, 3.0f));
        // The wait above allows 3 seconds; this tighter limit shows that the splash scene did not
        // hold back for the loaded ad.
        EXPECT_LT(Time::unscaledTime(), 2.0f) << "no wait for an ad";
        auto* controller = first.harness.Get<AppOpenAdController>("AppOpenAdController");
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->amountOpen, 1);
        EXPECT_NE(controller->_appOpenAd, nullptr) << "an ad was loaded, and kept";
        EXPECT_EQ(first.services().localAppOpenAds().showCount(), 0);
    }
    ServiceLaunch second(SceneType::splash, true);
    LocalAppOpenAdNetwork& network = second.services().localAppOpenAds();
    ASSERT_TRUE(second.RunUntil([&] { return network.showing(); }, 5.0f));
    // Loading was ready about 1 s in, under 4 s: the ad comes 2 s later.
    EXPECT_NEAR(Time::unscaledTime(), 3.05f, 0.1f);
    EXPECT_EQ(second.scene(), SceneType::splash);
    EXPECT_EQ(second.harness.Get<TextLabel>("TextPercent")->text, "Loading... 99%");
    second.harness.Advance(2.0f);
    EXPECT_EQ(second.scene(), SceneType::splash) << "the ad holds the start";
    // The close button need not be active as soon as the ad appears, so the tap has to wait for
    // it.
    ASSERT_TRUE(second.RunUntil([&] { return second.IsActive("LocalAppOpenAd/CloseButton"); }, 2));
    second.Tap("LocalAppOpenAd/CloseButton");
    EXPECT_TRUE(second.RunUntil([&] { return second.scene() == SceneType::home; }, 0.5f));
    EXPECT_FALSE(network.showing());
}

// Each case closes an interstitial, waits from the recorded close, then sends the app to the
// background and back. At 5 s the ad is held back and at 11 s it shows, so the capping ends
// somewhere between the two.
TEST_F(AppOpenAdControllerTest, AReturnShowsTheAdOnlyOnceTheCappingHasPassedSinceAnInterstitial) {
    struct Case {
        double secondsAfterInterstitial;
        bool shown;
    };
    for (Case c : {Case{5.0, false}, Case{11.0, true}}) {
        SCOPED_TRACE(c.secondsAfterInterstitial);
        // Replaces the store from SetUp, so nothing saved by the previous case reaches this one.
        PreferenceStore::OpenCurrentInMemory();
        AdLaunch launch(2);
        ASSERT_TRUE(launch.RunUntilLoaded());
        const std::string& inter = launch.services().settings().interstitialAdUnitId;
        ASSERT_TRUE(launch.RunUntil([&] { return launch.ads().IsInterstitialReady(inter); }, 5));
        launch.bridge->lastTimeShowAd = -100.0f;  // the interval has passed
        launch.bridge->ShowInterstitial("popup_win", std::function<void()>(), true);
        launch.harness.Step(2);
        ASSERT_TRUE(launch.ads().showing().has_value());
        ASSERT_TRUE(launch.ads().CloseShowingAd());
        // The value was set to -100 above, so it turns positive only once the close of the
        // interstitial has been recorded.
        ASSERT_TRUE(launch.RunUntil([&] { return launch.bridge->lastTimeShowAd > 0.0f; }, 1));
        // The flag must be down before the app leaves the foreground, so that the time since the
        // close is what decides the case.
        ASSERT_TRUE(launch.RunUntil([&] { return !launch.manager->resumeFromAds; }, 1));
        double closed = launch.bridge->lastTimeShowAd;
        // Measures from the recorded close and not from the call that closed the ad. The 15 s
        // limit leaves room for the longer wait of 11 s.
        ASSERT_TRUE(launch.RunUntil(
            [&] { return Time::timeAsDouble() - closed >= c.secondsAfterInterstitial; }, 15));

        ApplicationState::Report(AppState::Background);
        // A frame between the two reports lets the background state be seen before the return.
        launch.harness.Step(1);
        ApplicationState::Report(AppState::Foreground);
        launch.harness.Step(2);
        EXPECT_EQ(launch.network().showing(), c.shown);
        // Checked in both cases: where no ad is expected, the line proves that the return was
        // noticed and the ad held back, not that the change went unheard.
        EXPECT_TRUE(
            launch.harness.log().Contains(LogLevel::Info, "App State changed to : Foreground"));
    }
}

// The offsets lie close to each side of the limit of 14400 s: 3.99 h is 14364 s and 4.001 h is
// 14403.6 s. The clock moves only after the ad has loaded, so the offset is the age of the ad.
TEST_F(AppOpenAdControllerTest, AnAdLoadedMoreThanFourHoursAgoIsNotShown) {
    struct Case {
        double hoursLater;
        bool ready;
    };
    for (Case c : {Case{3.99, true}, Case{4.001, false}}) {
        SCOPED_TRACE(c.hoursLater);
        AdLaunch launch(2);
        ASSERT_TRUE(launch.RunUntilLoaded());
        DeviceClock::SetOffset(c.hoursLater * 3600.0);
        EXPECT_EQ(launch.controller->IsReadyToShow(), c.ready);
        // The answer of DoShow must agree with IsReadyToShow. The network is asked only after a
        // further frame.
        EXPECT_EQ(launch.controller->DoShow(), c.ready);
        launch.harness.Step(1);
        EXPECT_EQ(launch.network().showing(), c.ready);
        // The offset outlives the launch, so it goes back to zero before the next case loads its
        // ad. Only non-fatal checks stand between setting and resetting it, so a failed one cannot
        // skip this line.
        DeviceClock::SetOffset(0.0);
    }
}

// An ad is loaded in both halves, so a refusal comes from the launch count or the switch and not
// from a missing ad.
TEST_F(AppOpenAdControllerTest, NeverOnTheFirstLaunchNorWithTheRemoteSwitchOff) {
    {
        AdLaunch first(1);
        ASSERT_TRUE(first.RunUntilLoaded());
        EXPECT_FALSE(first.controller->IsReadyToShow());
        EXPECT_FALSE(first.controller->DoShow());
        // The refusal is logged as "not ready" although an ad is loaded: the message covers the
        // launch rule too.
        EXPECT_TRUE(first.harness.log().Contains(LogLevel::Error, "App open ad is not ready yet."));
    }

    AdLaunch switchedOff(2);
    switchedOff.services().localRemoteConfig().SetServerValue("AOA_enable", "0", nullptr);
    ASSERT_TRUE(switchedOff.RunUntilLoaded());
    // The server value counts only once it has been applied, so the check waits for the first
    // application and not just for the ad.
    ASSERT_TRUE(switchedOff.RunUntil(
        [&] { return switchedOff.config() && switchedOff.config()->appliedCount() > 0; }, 3));
    EXPECT_FALSE(switchedOff.controller->IsReadyToShow());
}

TEST_F(AppOpenAdControllerTest, ClosingTheAdRestartsTheInterstitialIntervalAndLoadsTheNext) {
    AdLaunch launch(2);
    ASSERT_TRUE(launch.RunUntilLoaded());
    // Without this wait the interstitial below could be refused because of the launch itself, and
    // the test would prove nothing about the close.
    launch.harness.Advance(15.0f);  // past the first interstitial interval
    ASSERT_TRUE(launch.controller->DoShow());
    // The flag is up as soon as DoShow returns, before any frame has run.
    EXPECT_TRUE(launch.manager->resumeFromAds);
    launch.harness.Step(2);
    ASSERT_TRUE(launch.network().CloseShowingAd());
    launch.harness.Step(1);
    EXPECT_FALSE(launch.manager->resumeFromAds);
    // The tolerance is a little more than one frame at 60 per second, about 0.017 s.
    EXPECT_NEAR(launch.bridge->lastTimeShowAd, Time::time(), 0.02f);
    EXPECT_EQ(launch.network().loadCount(), 2) << "the next ad is loaded";

    bool closedAtOnce = false;
    // The callback running before the call returns is the sign that no ad was shown and the caller
    // may go on.
    launch.bridge->ShowInterstitial("popup_win", [&] { closedAtOnce = true; });
    EXPECT_TRUE(closedAtOnce) << "the interval starts again from the close";
    launch.harness.Step(2);
    EXPECT_FALSE(launch.ads().showing().has_value());
}

// The default value is 0.015, or 15000 millionths. From 0 the total becomes 0.015 and is kept;
// from 0.01 it reaches 0.025, which sends the threshold events and sets the total back to 0. The
// threshold therefore lies between those two sums. The negative value leaves 0.01 as it was.
TEST_F(AppOpenAdControllerTest, APaidEventInMicroUnitsReportsItsValueAndFeedsTheRevenueTotal) {
    struct Case {
        float cacheBefore;
        float cacheAfter;
        bool thresholdEvents;
        // A value the SDK could not tell (negative) is still counted by the
        // dashboards, at 0, and leaves the running total as it was.
        bool negativeValue = false;
    };
    for (Case c :
         {Case{0.0f, 0.015f, false}, Case{0.01f, 0.0f, true}, Case{0.01f, 0.01f, false, true}}) {
        SCOPED_TRACE(c.cacheBefore);
        PreferenceStore::OpenCurrentInMemory();
        PreferenceStore::Current().SetFloat("TaichiTroasCache", c.cacheBefore);
        AdLaunch launch(2);
        if (c.negativeValue) launch.network().SetValueMicros(-1);
        ASSERT_TRUE(launch.RunUntilLoaded());
        // Taking the events empties the list, so the next call returns only what showing the ad
        // has sent.
        launch.services().localAnalytics().TakeEvents();
        ASSERT_TRUE(launch.controller->DoShow());
        launch.harness.Step(2);
        std::vector<AnalyticsEventRecord> events = launch.services().localAnalytics().TakeEvents();
        for (const char* name : {"ad_impression", "ad_velmo_impression"}) {
            const AnalyticsEventRecord* e = launch.Event(events, name);
            ASSERT_NE(e, nullptr) << name;
            // A fatal check, because the lines below index the parameters directly.
            ASSERT_EQ(e->parameters.size(), 6u);
            std::vector<std::string> names;
            for (const auto& p : e->parameters) names.push_back(p.name);
            EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                       "ad_format", "value", "currency"}));
            EXPECT_EQ(std::get<std::string>(e->parameters[0].value), "LocalAppOpenAdNetwork");
            EXPECT_EQ(std::get<std::string>(e->parameters[2].value), "AOA");
            EXPECT_EQ(std::get<std::string>(e->parameters[3].value), "AOA");
            // EXPECT_DOUBLE_EQ allows only a few units in the last place, so a value that had
            // passed through a float on its way would fail here.
            EXPECT_DOUBLE_EQ(std::get<double>(e->parameters[4].value),
                             c.negativeValue ? 0.0 : 0.015);
            EXPECT_EQ(std::get<std::string>(e->parameters[5].value), "USD");
        }
        // The default of -1 tells a missing key from a stored 0, which is the expected total after
        // the threshold.
        EXPECT_FLOAT_EQ(PreferenceStore::Current().GetFloat("TaichiTroasCache", -1), c.cacheAfter);
        const AnalyticsEventRecord* total = launch.Event(events, "Total_Ads_Revenue");
        EXPECT_EQ(total != nullptr, c.thresholdEvents);
        EXPECT_EQ(launch.Event(events, "ads_revenue_0_02") != nullptr, c.thresholdEvents);
        if (total) {
            // The total is kept as a float, so this comparison needs a wider tolerance than the
            // one for the single value.
            EXPECT_NEAR(std::get<double>(total->parameters[0].value), 0.025, 1e-6);
            EXPECT_EQ(std::get<std::string>(total->parameters[1].value), "USD");
        }
    }
}

}  // namespace
}  // namespace ph
