/*
 * Runs the ad manager against a local ad network, with simulated frames standing in for time, and
 * checks what it loads, shows, calls back and reports. A test typically sets how the network
 * answers, drops the events recorded so far, triggers a show through the manager or the bridge,
 * steps frames and then reads the new events. The order matters: shows, callbacks and reloads
 * happen in later frames, and events left from start-up would blur the result. Delays are measured
 * from the frame numbers of load requests.
 */
#include "services/ads/AdMediationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ServiceRun.h"
#include "foundation/progress/UserData.h"
#include "platform/app/Time.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalAttributionClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {
namespace {

using test::ServiceRun;
using Kind = LocalAdNetwork::Request::Kind;

// Taking also empties the record. A bare call therefore drops earlier events, so that the next
// take holds just what the step under test sent.
std::vector<AnalyticsEventRecord> TakeAnalytics() {
    return ServicesModule::Get().localAnalytics().TakeEvents();
}
std::vector<AttributionEventRecord> TakeAttribution() {
    return ServicesModule::Get().localAttribution().TakeEvents();
}

// Returns the first match, or null if there is none. The pointer leads into the caller's vector
// and lives no longer than it; with a temporary vector the result may only be compared with null
// in the same expression.
const AnalyticsEventRecord* Find(const std::vector<AnalyticsEventRecord>& events,
                                 const std::string& name) {
    for (const auto& e : events) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

int Count(const std::vector<AttributionEventRecord>& events, const std::string& name) {
    int n = 0;
    for (const auto& e : events) n += e.name == name ? 1 : 0;
    return n;
}

// Gives a marker when the parameter is missing or is not a string, which keeps that apart from a
// parameter that is present but empty, such as the placement of a failed load.
std::string Text(const AnalyticsEventRecord& e, const std::string& parameter) {
    for (const auto& p : e.parameters) {
        if (p.name == parameter) {
            if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        }
    }
    return "<none>";
}

// A missing parameter, or one that is not a double, gives NaN. NaN equals nothing and is near
// nothing, so a check on it fails instead of passing by accident.
double Number(const AnalyticsEventRecord& e, const std::string& parameter) {
    for (const auto& p : e.parameters) {
        if (p.name == parameter) {
            if (auto* d = std::get_if<double>(&p.value)) return *d;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Shows a loaded interstitial straight through the manager (no pacing) and
// has the player close it.
void ShowAndClose(ServiceRun& run) {
    // ASSERT leaves this helper alone; the calling test carries on after a failure here.
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.ads().IsInterstitialReady(run.settings().interstitialAdUnitId); }, 30.0f));
    run.manager->ShowInterAds("popup_win", std::nullopt);
    run.harness.Step(1);
    ASSERT_TRUE(run.ads().CloseShowingAd());
    // The ad's closing is handled in one frame and the next load goes out in the frame after, so
    // two frames cover both.
    run.harness.Step(2);
}

TEST(AdMediationManagerTest, FailedLoadsAreRetriedAfterGrowingDelaysAndASuccessResetsThem) {
    ServiceRun run;
    run.ads().SetFill(AdFormat::Interstitial, AdFill::NoFill);
    float latency = run.settings().interstitialLatencySeconds;
    auto loads = [&] { return run.RequestFrames(Kind::Load, AdFormat::Interstitial); };

    // Three failures: the next loads come 2, 4 and 8 s after each failure.
    ASSERT_TRUE(run.RunUntil([&] { return loads().size() == 4; }, 60.0f));
    // The fourth request is out but not yet answered, so three failures have been counted.
    EXPECT_EQ(run.manager->retryAttemptInter, 3);
    auto f = loads();
    for (int k = 0; k < 3; ++k) {
        // The frames between two requests hold both the failed load's latency and the wait after
        // it. Taking the latency off leaves the wait.
        float gap = static_cast<float>(f[k + 1] - f[k]) / 60.0f - latency;
        // The wait is 2 to the power of the failure's number: ldexp(1, 1) = 2 s after the first
        // and ldexp(1, 3) = 8 s after the third. Two frames of slack allow for rounding to whole
        // frames.
        EXPECT_NEAR(gap, std::ldexp(1.0f, k + 1), 2.0f / 60.0f) << "after failure " << k + 1;
    }
    auto events = TakeAnalytics();
    const AnalyticsEventRecord* fail = Find(events, "ads_inter_fail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(Text(*fail, "error_message"), "error_code_NoFill");
    // A failed load belongs to no placement yet, so the parameter is sent empty.
    EXPECT_EQ(Text(*fail, "placement"), "");

    // The fourth load fills: the count starts again.
    run.ads().SetFill(AdFormat::Interstitial, AdFill::Fill);
    ASSERT_TRUE(run.RunUntil([&] { return run.manager->retryAttemptInter == 0; }, 30.0f));
    EXPECT_NE(Find(TakeAnalytics(), "ads_inter_load"), nullptr);

    // The load after the next show fails once more and waits 2 s again.
    run.ads().SetFill(AdFormat::Interstitial, AdFill::NoFill);
    size_t before = loads().size();
    ShowAndClose(run);
    // Two more requests: the load that follows the closed ad, which fails, and its retry. They sit
    // at f[before] and f[before + 1].
    ASSERT_TRUE(run.RunUntil([&] { return loads().size() == before + 2; }, 30.0f));
    f = loads();
    // Had the earlier success not reset the count, this would be the fourth failure and the wait
    // 16 s.
    EXPECT_EQ(run.manager->retryAttemptInter, 1);
    EXPECT_NEAR(static_cast<float>(f[before + 1] - f[before]) / 60.0f - latency, 2.0f,
                2.0f / 60.0f);
}

TEST(AdMediationManagerTest, FromTheSixthFailureOnEveryRetryWaits64Seconds) {
    ServiceRun run;
    run.ads().SetFill(AdFormat::Rewarded, AdFill::NoFill);
    float latency = run.settings().rewardedLatencySeconds;
    auto loads = [&] { return run.RequestFrames(Kind::Load, AdFormat::Rewarded); };
    // Eight requests mean seven failures. Their waits add up to 190 s before latency, hence the
    // long limit.
    ASSERT_TRUE(run.RunUntil([&] { return loads().size() == 8; }, 400.0f));
    auto f = loads();
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int k = 0; k < 7; ++k) {
        float gap = static_cast<float>(f[k + 1] - f[k]) / 60.0f - latency;
        EXPECT_NEAR(gap, expected[k], 2.0f / 60.0f) << "after failure " << k + 1;
    }
    // The count itself goes on past six; it is the wait that stops growing, at 2 to the 6th = 64
    // s.
    EXPECT_EQ(run.manager->retryAttemptReward, 7);
}

TEST(AdMediationManagerTest, AdCountMilestonesGoToBothServices) {
    struct Case {
        int countBefore;
        const char* milestone;  // null: nothing is sent
    };
    // The count goes up by one with each show, so 4 before means the fifth ad. Going from 25 to 26
    // shows that a milestone is not repeated once passed, and 29 to 30 that a multiple of five is
    // not enough.
    const Case cases[] = {{4, "watch_ads_5"},
                          {9, "watch_ads_10"},
                          {24, "watch_ads_25"},
                          {25, nullptr},
                          {29, nullptr}};
    ServiceRun run;
    for (const Case& c : cases) {
        // Sets the stored count directly, which spares the test from showing that many ads.
        UserData::adShowedCount(c.countBefore);
        TakeAnalytics();
        TakeAttribution();
        ShowAndClose(run);
        EXPECT_EQ(UserData::adShowedCount(), c.countBefore + 1);
        auto analytics = TakeAnalytics();
        auto attribution = TakeAttribution();
        // Sent for each interstitial, whether or not a milestone is reached.
        EXPECT_EQ(Count(attribution, "af_inters"), 1);
        int sentAnalytics = 0;
        int sentAttribution = 0;
        // rfind with position 0 matches only at the start of the name, so this counts milestone
        // events of whatever number.
        for (const auto& e : analytics) sentAnalytics += e.name.rfind("watch_ads_", 0) == 0;
        for (const auto& e : attribution) sentAttribution += e.name.rfind("watch_ads_", 0) == 0;
        if (c.milestone) {
            EXPECT_NE(Find(analytics, c.milestone), nullptr) << c.countBefore;
            EXPECT_EQ(Count(attribution, c.milestone), 1) << c.countBefore;
        } else {
            EXPECT_EQ(sentAnalytics, 0) << c.countBefore;
            EXPECT_EQ(sentAttribution, 0) << c.countBefore;
        }
    }
}

// Only the revenue varies between calls; the tests that use this look at sums, not at the other
// fields.
AdInfo Impression(double revenue) {
    return AdInfo{"0123456789abcdef", "INTER", "SomeNetwork", "popup_win", revenue};
}

TEST(AdMediationManagerTest, RevenueAccumulatesUntilItCrossesTheThreshold) {
    ServiceRun run;
    PreferenceStore& store = PreferenceStore::Current();
    TakeAnalytics();

    // Below the threshold of 0.02: the impression is logged, and its revenue waits in the store,
    // with no total sent.
    run.manager->TrackAdRevenue(Impression(0.015));
    EXPECT_FLOAT_EQ(store.GetFloat(AdMediationManager::keyTaichiTroasCache, -1), 0.015f);
    auto first = TakeAnalytics();
    EXPECT_NE(Find(first, "ad_impression"), nullptr);
    EXPECT_NE(Find(first, "ad_velmo_impression"), nullptr);
    EXPECT_EQ(Find(first, "Total_Ads_Revenue"), nullptr);

    // 0.015 + 0.006 = 0.021 crosses the threshold. The whole sum is sent, not just the 0.02, and
    // the stored total starts again from 0.
    run.manager->TrackAdRevenue(Impression(0.006));
    auto second = TakeAnalytics();
    const AnalyticsEventRecord* total = Find(second, "Total_Ads_Revenue");
    const AnalyticsEventRecord* threshold = Find(second, "ads_revenue_0_02");
    ASSERT_NE(total, nullptr);
    ASSERT_NE(threshold, nullptr);
    EXPECT_NEAR(Number(*total, "value"), 0.021, 1e-6);
    EXPECT_EQ(Text(*total, "currency"), "USD");
    // The two events differ in name alone.
    EXPECT_EQ(total->parameters, threshold->parameters);
    EXPECT_EQ(store.GetFloat(AdMediationManager::keyTaichiTroasCache, -1), 0.0f);
    EXPECT_TRUE(
        run.harness.log().Contains(LogLevel::Info, "Value previousTaichiTroasCache: 0.015"));
    EXPECT_TRUE(run.harness.log().Contains(LogLevel::Info, "Value currentTaichiTroasCache: 0.021"));

    // One impression worth the threshold sends the totals at once.
    run.manager->TrackAdRevenue(Impression(0.02));
    // The stored total was 0, so the sum equals the threshold exactly; reaching it is enough.
    EXPECT_NE(Find(TakeAnalytics(), "ads_revenue_0_02"), nullptr);
    EXPECT_EQ(store.GetFloat(AdMediationManager::keyTaichiTroasCache, -1), 0.0f);

    // A revenue the SDK could not tell leaves the running total as it was.
    run.manager->TrackAdRevenue(Impression(0.004));
    run.manager->TrackAdRevenue(Impression(std::numeric_limits<double>::quiet_NaN()));
    run.manager->TrackAdRevenue(Impression(-1.0));
    // Neither NaN nor -1 may be added: NaN would spoil the sum for good, and -1 would push it
    // below zero.
    EXPECT_FLOAT_EQ(store.GetFloat(AdMediationManager::keyTaichiTroasCache, -1), 0.004f);
}

TEST(AdMediationManagerTest, AnImpressionReachesAnalyticsAndAttributionWithTheSixValues) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    // Loading the ads has already recorded events, and those are dropped here.
    TakeAnalytics();
    TakeAttribution();
    run.manager->ShowInterAds("popup_lose", std::nullopt);
    run.harness.Step(1);

    const ServiceSettings& s = run.settings();
    auto analytics = TakeAnalytics();
    const AnalyticsEventRecord* impression = Find(analytics, "ad_impression");
    ASSERT_NE(impression, nullptr);
    // Vectors compare element by element, so the order of the parameters is checked along with
    // their names, types and values.
    std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter::Text("ad_platform", s.mediationPlatformName),
        AnalyticsParameter::Text("ad_source", s.adNetworkName),
        AnalyticsParameter::Text("ad_unit_name", s.interstitialAdUnitId),
        AnalyticsParameter::Text("ad_format", "INTER"),
        AnalyticsParameter::Number("value", s.interstitialRevenue),
        AnalyticsParameter::Text("currency", "USD"),
    };
    EXPECT_EQ(impression->parameters, expected);
    EXPECT_EQ(Find(analytics, "ad_velmo_impression")->parameters, expected);
    EXPECT_EQ(Text(*Find(analytics, "ads_inter_show"), "placement"), "popup_lose");

    auto attribution = TakeAttribution();
    const AttributionEventRecord* revenue = nullptr;
    for (const auto& e : attribution) {
        // Records without ad revenue, such as the plain count events, are passed over.
        if (e.adRevenue) revenue = &e;
    }
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->adRevenue->networkName, s.adNetworkName);
    EXPECT_EQ(revenue->adRevenue->mediationKind, s.mediationKind);
    EXPECT_EQ(revenue->adRevenue->currency, "USD");
    char four[32];
    // Attribution carries the value as text with four decimals, while analytics gets it as a
    // number.
    std::snprintf(four, sizeof four, "%.4f", s.interstitialRevenue);
    EXPECT_EQ(revenue->adRevenue->extra.at("value"), four);
    EXPECT_EQ(revenue->adRevenue->extra.size(), 6u);
}

// An impression whose revenue the SDK could not tell is still counted by the
// dashboards (both impression events and the attribution report, at 0) and
// leaves the running total as it was.
TEST(AdMediationManagerTest, AnImpressionWithoutAUsableRevenueIsLoggedAtZero) {
    // Infinity is tried too because, unlike NaN and -1, it would pass a plain check for being
    // above zero and cross the threshold at once.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -1.0,
                       std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        // A new run for each value, so nothing carries over from the one before.
        ServiceRun run;
        ASSERT_TRUE(run.RunUntilAdsLoaded());
        // The bridge spaces interstitials out, unlike a direct call to the manager, so enough time
        // must pass before it will show one.
        ASSERT_TRUE(run.RunUntil([&] { return run.SinceLastAd() >= 10.0; }, 30.0f));
        // Starts from a total other than 0, so that a wrongful reset would show as well as a
        // wrongful addition.
        PreferenceStore::Current().SetFloat(AdMediationManager::keyTaichiTroasCache, 0.004f);
        run.ads().SetRevenue(AdFormat::Interstitial, bad);
        TakeAnalytics();
        TakeAttribution();
        run.bridge->ShowInterstitial("popup_win", std::nullopt, true);
        run.harness.Step(1);

        auto analytics = TakeAnalytics();
        for (const char* name : {"ad_impression", "ad_velmo_impression"}) {
            const AnalyticsEventRecord* impression = Find(analytics, name);
            ASSERT_NE(impression, nullptr) << name;
            EXPECT_EQ(Number(*impression, "value"), 0.0) << name;
            EXPECT_EQ(Text(*impression, "ad_format"), "INTER") << name;
        }
        const AttributionEventRecord* report = nullptr;
        for (const auto& e : TakeAttribution()) {
            if (e.adRevenue) report = &e;
        }
        ASSERT_NE(report, nullptr) << "the attribution report is sent";
        EXPECT_EQ(report->adRevenue->revenue, 0.0);
        EXPECT_EQ(report->adRevenue->extra.at("value"), "0.0000");
        EXPECT_FLOAT_EQ(
            PreferenceStore::Current().GetFloat(AdMediationManager::keyTaichiTroasCache, -1),
            0.004f);
        EXPECT_TRUE(run.harness.log().Contains(LogLevel::Warning, "no usable revenue"));
    }
}

TEST(AdMediationManagerTest, TheCloseCallbackRunsInTheClosingFrameAndTheNextLoadOneFrameLater) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    ASSERT_TRUE(run.RunUntil([&] { return run.SinceLastAd() >= 10.0; }, 30.0f));
    // Frame 0 stands for a callback that has not run.
    unsigned long long closedIn = 0;
    run.bridge->ShowInterstitial("popup_win", [&] { closedIn = Time::frameCount(); });
    run.harness.Step(1);
    // This flag is up while the ad shows and through the frame in which it closes. It drops one
    // frame later, together with the new load.
    EXPECT_TRUE(run.manager->resumeFromAds);

    SceneObject* close = run.ads().view().closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf()) << "no close button during the countdown";
    // The button appears once the countdown is over; waiting for that must not run the callback by
    // itself.
    ASSERT_TRUE(run.RunUntil([&] { return close->activeSelf(); }, 30.0f));
    EXPECT_EQ(closedIn, 0u);
    size_t loadsBefore = run.RequestFrames(Kind::Load, AdFormat::Interstitial).size();

    run.Tap(close);  // press, then release: the tap lands in the second frame
    ASSERT_NE(closedIn, 0u);
    EXPECT_EQ(closedIn, Time::frameCount()) << "the callback runs in the frame the ad closed";
    EXPECT_NEAR(run.SinceLastAd(), 0.0, 1e-6) << "closing restarts the interval";
    // Still the same number of requests: the reload is put off to the next frame.
    EXPECT_EQ(run.RequestFrames(Kind::Load, AdFormat::Interstitial).size(), loadsBefore);
    EXPECT_TRUE(run.manager->resumeFromAds);

    run.harness.Step(1);
    auto loads = run.RequestFrames(Kind::Load, AdFormat::Interstitial);
    ASSERT_EQ(loads.size(), loadsBefore + 1);
    // Pins the reload to exactly one frame after the callback, neither the same frame nor later.
    EXPECT_EQ(loads.back(), closedIn + 1);
    EXPECT_FALSE(run.manager->resumeFromAds);
}

TEST(AdMediationManagerTest, AFailedDisplayRunsTheCallbackAndKeepsTheInterval) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    // Set after loading, so there is an ad ready and it is the display that fails.
    run.ads().SetFill(AdFormat::Interstitial, AdFill::FailDisplay);
    float lastBefore = run.bridge->lastTimeShowAd;
    TakeAnalytics();
    bool closed = false;
    // The manager takes an optional list of callbacks, and the lambda, called on the spot, builds
    // one with a single entry.
    run.manager->ShowInterAds("popup_gift", [&] {
        CallbackList l;
        l.Add([&] { closed = true; });
        return l;
    }());
    // The failure is not reported inside the call; the callback waits for the next frame.
    EXPECT_FALSE(closed);
    run.harness.Step(1);
    EXPECT_TRUE(closed);
    // An exact comparison is right here, since a failed display must not write the time at all.
    EXPECT_EQ(run.bridge->lastTimeShowAd, lastBefore);
    auto events = TakeAnalytics();
    const AnalyticsEventRecord* fail = Find(events, "ads_inter_fail");
    ASSERT_NE(fail, nullptr);
    // Unlike a failed load, a failed display knows the placement it was asked for.
    EXPECT_EQ(Text(*fail, "placement"), "popup_gift");
    EXPECT_EQ(Text(*fail, "error_message"), "error_code_AdDisplayFailed");
}

TEST(AdMediationManagerTest, ARewardedRequestWithNothingLoadedCallsNothingBack) {
    ServiceRun run;
    TakeAnalytics();
    bool earned = false;
    run.bridge->ShowRewarded("popup_lose_skip", [&] { earned = true; });
    // The attempt is logged even though there is no ad to show.
    EXPECT_NE(Find(TakeAnalytics(), "reward_attempt"), nullptr);
    EXPECT_TRUE(run.harness.log().Contains(LogLevel::Info, "Can Show Reward: False"));
    EXPECT_EQ(run.RequestFrames(Kind::Load, AdFormat::Rewarded).size(), 1u)
        << "the request asks for a load";
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    // An ad is loaded by now, and 20 s more go by. The earlier request is not remembered, so
    // nothing shows and no reward is given.
    run.harness.Advance(20.0f);
    EXPECT_FALSE(earned);
    EXPECT_FALSE(run.ads().showing());
}

TEST(AdMediationManagerTest, ARewardedAdGrantsItsRewardWhenItsCountdownCompletes) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    int earned = 0;
    run.bridge->ShowRewarded("popup_daily_x5", [&] { ++earned; });
    run.harness.Step(1);
    ASSERT_TRUE(run.ads().showing());
    // Stops half a second short of the end, where the reward must not have been given yet.
    run.harness.Advance(run.settings().rewardedCountdownSeconds - 0.5f);
    EXPECT_EQ(earned, 0);
    ASSERT_TRUE(run.RunUntil([&] { return earned > 0; }, 2.0f));
    auto events = TakeAnalytics();
    const AnalyticsEventRecord* complete = Find(events, "ads_reward_complete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(Text(*complete, "placement"), "popup_daily_x5");
    // The callback is cleared once used, so closing the ad afterwards cannot give the reward a
    // second time.
    EXPECT_FALSE(run.manager->callbackVideoEarn.has_value());

    ASSERT_TRUE(run.ads().CloseShowingAd());
    run.harness.Step(2);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(run.manager->resumeFromAds);
    EXPECT_TRUE(run.harness.log().Contains(LogLevel::Info, "Ads Reward Hidden"));
}

TEST(AdMediationManagerTest, ABannerThatLoadsOnTheHomeScreenStaysHiddenUntilAskedFor) {
    ServiceRun run(SceneType::home);
    ASSERT_TRUE(run.RunUntil([&] { return run.ads().IsInitialized(); }, 10.0f));
    // Goes past the banner's latency, so it has loaded and is hidden by choice, not for want of an
    // ad.
    run.harness.Advance(run.settings().bannerLatencySeconds + 0.5f);
    EXPECT_TRUE(run.harness.log().Contains(LogLevel::Info, "Load banner"));
    EXPECT_FALSE(run.ads().bannerVisible());
    EXPECT_FALSE(run.bridge->IsShowingBanner());
    EXPECT_EQ(run.ads().bannerBackground(), Color(0, 0, 0, 0));
    EXPECT_EQ(run.ads().bannerParameters().at("adaptive_banner"), "false");

    // Drops what came before, so the impression found below belongs to this showing.
    TakeAnalytics();
    run.bridge->ShowBanner();
    run.harness.Step(1);
    EXPECT_TRUE(run.ads().bannerVisible());
    EXPECT_TRUE(run.bridge->IsShowingBanner());
    EXPECT_NE(run.ads().view().banner(), nullptr);
    EXPECT_TRUE(run.harness.log().Contains(LogLevel::Info, "Banner ad revenue paid"));
    auto events = TakeAnalytics();
    const AnalyticsEventRecord* impression = Find(events, "ad_impression");
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ(Text(*impression, "ad_format"), "BANNER");

    run.bridge->HideBanner();
    EXPECT_FALSE(run.ads().bannerVisible());
}

TEST(AdMediationManagerTest, ABannerThatLoadsDuringPlayIsShownAtOnce) {
    ServiceRun run(SceneType::play);
    // Nothing calls ShowBanner here; during play the load by itself brings the banner up.
    ASSERT_TRUE(run.RunUntil([&] { return run.ads().bannerVisible(); }, 10.0f));
    EXPECT_TRUE(run.bridge->IsShowingBanner());
}

TEST(AdMediationManagerTest, ErrorCodeTexts) {
    // The last entry has no name of its own, so its number goes into the text: 31 gives
    // error_code_31.
    const std::pair<int, const char*> cases[] = {
        {204, "error_code_NoFill"},
        {-1, "error_code_Unspecified"},
        {-5001, "error_code_AdLoadFailed"},
        {-4205, "error_code_AdDisplayFailed"},
        {-1000, "error_code_NetworkError"},
        {-1001, "error_code_NetworkTimeout"},
        {-1009, "error_code_NoNetwork"},
        {-23, "error_code_FullscreenAdAlreadyShowing"},
        {-24, "error_code_FullscreenAdNotReady"},
        {-5601, "error_code_NoActivity"},
        {-5602, "error_code_DontKeepActivitiesEnabled"},
        {31, "error_code_31"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(AdMediationManager::ErrorCodeText(code), text);
}

}  // namespace
}  // namespace ph
