/*
 * Takes a banner, an interstitial and a rewarded ad through load, show, close and reload, and
 * turns their SDK events into analytics, attribution and revenue records. OnStart copies the unit
 * ids and, once the SDK is initialised, subscribes one set of handlers per format; from there the
 * handlers do the work. A show request leaves its placement and callbacks in members that later
 * events read, so one request per format is tracked at a time. resumeFromAds goes up when an
 * interstitial or rewarded ad is shown and down after it ends; AppOpenAdController tests it before
 * showing an ad of its own.
 */
#include "services/ads/AdMediationManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AttributionClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdRevenueCache.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {
namespace {

constexpr const char* kCurrency = "USD";
// Caps the back-off at 2^6 = 64 seconds, however long the run of failures gets.
constexpr int kMaxRetryExponent = 6;

// Picks the overload for the argument's own type. A float widened to double first would print the
// double's digits: 0.1f would come out as 0.10000000149011612 instead of 0.1.
template <class T>
std::string NumberText(T value) {
    return AdRevenueCache::NumberText(value);
}

// Rounds for the text map of the attribution report: 0.01234 becomes "0.0123" and 0.00001 becomes
// "0.0000". The report's numeric revenue field keeps the unrounded value.
std::string FourDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

// Tests for equality, not for a range, so a rising count hits each milestone once and matches
// nothing after 25.
bool IsMilestone(int count) {
    return count == 5 || count == 10 || count == 15 || count == 20 || count == 25;
}

}  // namespace

// The load-failure handlers pass "LoadInterstitial" and "LoadRewardedAd" to ScheduleCall as text,
// so a rename has to be made in both places.
PH_REGISTER_COMPONENT(AdMediationManager) {
    type.Field("cappingAoaFromInter", &AdMediationManager::cappingAoaFromInter);
    type.Operation("LoadInterstitial", &AdMediationManager::LoadInterstitial);
    type.Operation("LoadRewardedAd", &AdMediationManager::LoadRewardedAd);
    type.Operation("ShowBanner", &AdMediationManager::ShowBanner);
    type.Operation("HideBanner", &AdMediationManager::HideBanner);
    type.Operation("LogAdCountEvent", &AdMediationManager::LogAdCountEvent);
}

std::string AdMediationManager::ErrorCodeText(int code) {
    std::string_view name = AdErrorCodeName(code);
    // Both branches have to yield std::string, hence the copy of the view. A code without a name,
    // say 7, gives "error_code_7".
    return "error_code_" + (name.empty() ? std::to_string(code) : std::string(name));
}

// ldexp(1, n) is exactly 2^n, with n held within 0 to 6: attempt 1 gives 2 seconds, attempt 3
// gives 8, attempt 9 gives 64, and zero or a negative attempt gives 1.
float AdMediationManager::RetryDelay(int attempt) {
    int exponent = attempt < kMaxRetryExponent ? attempt : kMaxRetryExponent;
    return std::ldexp(1.0f, exponent < 0 ? 0 : exponent);
}

// --- start-up ---

void AdMediationManager::OnStart() {
    const ServiceSettings& settings = ServicesModule::Get().settings();
    // The ids have to be in place before a SetUp method runs, because those hand them straight to
    // the SDK.
    bannerAdUnitId = settings.bannerAdUnitId;
    adInterUnitId = settings.interstitialAdUnitId;
    adRewardUnitId = settings.rewardedAdUnitId;

    AdNetwork& ads = AdNetwork::Current();
    // The callback captures a handle, not a raw this: it can fire after the component is gone, and
    // the null test then drops the event.
    Handle<AdMediationManager> self(this);
    initSubscription_ = ads.SubscribeInitialized([self] {
        if (AdMediationManager* m = self.get()) {
            m->SetUpBanner();
            m->SetUpInterstitial();
            m->SetUpRewarded();
        }
    });
    ads.SetSdkKey(settings.mediationSdkKey);
    if (ads.IsInitialized()) {
        // Started by an earlier manager: its completion will not come again.
        SetUpBanner();
        SetUpInterstitial();
        SetUpRewarded();
        return;
    }
    // Comes last, since the key and the completion handler must be in place by the time the SDK
    // starts.
    ads.Initialize();
}

void AdMediationManager::OnDestroy(bool) {
    if (!initSubscription_) return;  // never started: nothing to let go of
    AdNetwork& ads = AdNetwork::Current();
    // An id of 0 marks a subscription that was not made, as when the component is destroyed before
    // initialisation completes and only initSubscription_ is set.
    for (int id :
         {initSubscription_, bannerSubscription_, interSubscription_, rewardSubscription_}) {
        if (id) ads.Unsubscribe(id);
    }
}

// --- banner ---

void AdMediationManager::SetUpBanner() {
    Log::Info("Load banner");
    AdNetwork& ads = AdNetwork::Current();
    // Creates the banner without asking for it to be shown; that is left to the loaded event below
    // or to an outside call of ShowBanner.
    ads.CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(bannerAdUnitId, Color(0, 0, 0, 0));
    ads.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");

    Handle<AdMediationManager> self(this);
    AdEventHandlers h;
    h.loaded = [self](const std::string&, const AdInfo&) {
        AdMediationManager* m = self.get();
        VelmoBridge* bridge = VelmoBridge::instance();
        // A loaded banner shows itself only if the bridge permits it and the active scene is
        // neither loading nor home. Otherwise it waits for a call of ShowBanner.
        if (!m || !bridge || !bridge->canShowBanner) return;
        int scene = SceneManager::Get().activeBuildIndex();
        if (scene != SceneType::loading && scene != SceneType::home) m->ShowBanner();
    };
    // Needs no handle, because it writes a log line and touches nothing in the manager.
    h.loadFailed = [](const std::string&, const AdErrorInfo& error) {
        Log::Info("Error: " + error.message);
    };
    h.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (AdMediationManager* m = self.get()) {
            Log::Info("Banner ad revenue paid");
            m->TrackAdRevenue(info);
        }
    };
    bannerSubscription_ = ads.Subscribe(AdFormat::Banner, std::move(h));
}

void AdMediationManager::ShowBanner() {
    AdNetwork::Current().ShowBanner(bannerAdUnitId);
    // The bridge's flag mirrors the last show or hide request made here, not whether an ad is
    // really on screen.
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->IsBannerShowing = true;
}

void AdMediationManager::HideBanner() {
    AdNetwork::Current().HideBanner(bannerAdUnitId);
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->IsBannerShowing = false;
}

// --- interstitial ---

void AdMediationManager::SetUpInterstitial() {
    // Every handler that follows resolves this handle again when it fires, as the manager can be
    // destroyed while an ad is loading or on screen.
    Handle<AdMediationManager> self(this);
    AdEventHandlers h;
    h.loaded = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterLoaded();
    };
    h.loadFailed = [self](const std::string&, const AdErrorInfo& e) {
        if (auto* m = self.get()) m->OnInterLoadFailed(e);
    };
    h.displayed = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterDisplayed();
    };
    h.displayFailed = [self](const std::string&, const AdErrorInfo& e, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterDisplayFailed(e);
    };
    h.clicked = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterClicked();
    };
    h.hidden = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterHidden();
    };
    h.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (auto* m = self.get()) {
            Log::Info("Interstitial revenue paid");
            m->TrackAdRevenue(info);
        }
    };
    interSubscription_ = AdNetwork::Current().Subscribe(AdFormat::Interstitial, std::move(h));
    // Follows the subscription, so that the loaded or failed event of this first request has a
    // listener.
    LoadInterstitial();
}

void AdMediationManager::LoadInterstitial() {
    AdNetwork::Current().LoadInterstitial(adInterUnitId);
}

void AdMediationManager::OnInterLoaded() {
    Log::Info("Inter Loaded");
    // A success ends the failure streak, so the next failure waits 2 seconds again.
    retryAttemptInter = 0;
    AnalyticsEvents::LogEvent("ads_inter_load");
}

void AdMediationManager::OnInterLoadFailed(const AdErrorInfo& error) {
    // Counted before the delay is computed, so the first failure is attempt 1. The retry is a
    // plain LoadInterstitial whose own failure leads back here, which keeps the chain going until
    // OnInterLoaded.
    ++retryAttemptInter;
    ScheduleCall("LoadInterstitial", RetryDelay(retryAttemptInter));
    // Ads are loaded ahead of any request, so this placement is the one from the latest
    // ShowInterAds call, or empty before the first.
    AnalyticsEvents::LogEvent("ads_inter_fail", "placement", placementInter, "error_message",
                              ErrorCodeText(error.code));
}

// Shows a loaded interstitial or, with none ready, starts a load and runs the callback at once, so
// the caller's flow goes on either way. When an ad is shown, the callback waits in
// callbackVideoInter until InvokeAction takes it.
void AdMediationManager::ShowInterAds(const std::string& placement,
                                      std::optional<CallbackList> callbackInter) {
    placementInter = placement;
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsInterstitialReady(adInterUnitId)) {
        Log::Info("Show inter");
        ads.ShowInterstitial(adInterUnitId, placement);
        // A close callback still held from an earlier request is dropped.
        callbackVideoInter = std::move(callbackInter);
        // Stays up until InvokeAction lowers it one frame after the ad ends. Meanwhile
        // AppOpenAdController::ShowAd shows nothing.
        resumeFromAds = true;
        return;
    }
    LoadInterstitial();
    if (callbackInter) callbackInter->Invoke();
}

void AdMediationManager::OnInterDisplayed() {
    AnalyticsEvents::LogEvent("ads_inter_show", "placement", placementInter);
    AttributionClient::Current().SendEvent("af_inters");
    // Counted on display and not on request, so an ad that fails to display does not move the
    // milestones.
    LogAdCountEvent();
}

void AdMediationManager::OnInterClicked() {
    AnalyticsEvents::LogEvent("ads_inter_click", "placement", placementInter);
}

void AdMediationManager::OnInterHidden() {
    Log::Info("Ads Hidden");
    // Starts the gap that AppOpenAdController::ShowAd measures against cappingAoaFromInter: with
    // the default of 10, a close at time 100 holds app-open ads back until about 110.
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->lastTimeShowAd = Time::time();
    StartRoutine(InvokeAction());
}

void AdMediationManager::OnInterDisplayFailed(const AdErrorInfo& error) {
    // Takes the same path as a close, so the caller's callback still runs and a new ad is loaded.
    // lastTimeShowAd is left alone, because no ad was seen.
    StartRoutine(InvokeAction());
    AnalyticsEvents::LogEvent("ads_inter_fail", "placement", placementInter, "error_message",
                              ErrorCodeText(error.code));
}

// Common ending of an interstitial, whether it closed or failed to display: the waiting callback
// runs first, and the reload follows a frame later.
Routine AdMediationManager::InvokeAction() {
    if (callbackVideoInter) {
        // Taken out first, so that the callback may ask for the next ad.
        CallbackList callback = std::move(*callbackVideoInter);
        callbackVideoInter.reset();
        callback.Invoke();
    }
    // Keeps resumeFromAds up for one more frame, so a change to the foreground that arrives in the
    // same frame as the close still finds it set and brings up no app-open ad.
    co_await WaitFrames(1);
    LoadInterstitial();
    resumeFromAds = false;
}

// --- rewarded ---

void AdMediationManager::SetUpRewarded() {
    // Wired like the interstitial, plus rewardReceived: earning the reward and closing the ad
    // arrive as separate events, and the earn callback hangs on the first of them.
    Handle<AdMediationManager> self(this);
    AdEventHandlers h;
    h.loaded = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardLoaded();
    };
    h.loadFailed = [self](const std::string&, const AdErrorInfo& e) {
        if (auto* m = self.get()) m->OnRewardLoadFailed(e);
    };
    h.displayed = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardDisplayed();
    };
    h.displayFailed = [self](const std::string&, const AdErrorInfo& e, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardDisplayFailed(e);
    };
    h.clicked = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardClicked();
    };
    h.rewardReceived = [self](const std::string&, const AdReward&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardReceived();
    };
    h.hidden = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardHidden();
    };
    h.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (auto* m = self.get()) m->TrackAdRevenue(info);
    };
    rewardSubscription_ = AdNetwork::Current().Subscribe(AdFormat::Rewarded, std::move(h));
    LoadRewardedAd();
}

void AdMediationManager::LoadRewardedAd() {
    AdNetwork::Current().LoadRewardedAd(adRewardUnitId);
}

bool AdMediationManager::IsRewardReady() const {
    // Asks the SDK each time instead of keeping a flag, which is the same test ShowRewardAds makes
    // before it shows the ad.
    return AdNetwork::Current().IsRewardedAdReady(adRewardUnitId);
}

void AdMediationManager::OnRewardLoaded() {
    Log::Info("Rewarded ad loaded");
    retryAttemptReward = 0;
    AnalyticsEvents::LogEvent("ads_reward_load");
}

void AdMediationManager::OnRewardLoadFailed(const AdErrorInfo& error) {
    ++retryAttemptReward;
    // Uses the same back-off with a counter of its own, so failed interstitial loads do not
    // lengthen the wait for a rewarded ad.
    float delay = RetryDelay(retryAttemptReward);
    AnalyticsEvents::LogEvent("ads_reward_fail", "placement", placementReward, "error_message",
                              ErrorCodeText(error.code));
    ScheduleCall("LoadRewardedAd", delay);
}

void AdMediationManager::ShowRewardAds(const std::string& placement,
                                       std::optional<CallbackList> callbackEarn,
                                       std::optional<CallbackList> callbackFail) {
    AdNetwork& ads = AdNetwork::Current();
    bool ready = ads.IsRewardedAdReady(adRewardUnitId);
    Log::Info(std::string("Can Show Reward: ") + (ready ? "True" : "False"));
    // Logged for each request, whether or not an ad is ready, so it can be set against
    // "ads_reward_show" to see how many requests led to an ad.
    AnalyticsEvents::LogEvent("reward_attempt");
    placementReward = placement;
    if (ready) {
        Log::Info("Show reward");
        ads.ShowRewardedAd(adRewardUnitId, placement);
        // Both slots are overwritten, with empty if the caller passed none, so callbacks kept from
        // an ad that was closed without a reward go away here.
        callbackVideoEarn = std::move(callbackEarn);
        callbackVideoFail = std::move(callbackFail);
        resumeFromAds = true;
        return;
    }
    LoadRewardedAd();
}

void AdMediationManager::OnRewardDisplayed() {
    AnalyticsEvents::LogEvent("ads_reward_show", "placement", placementReward);
    AttributionClient::Current().SendEvent("af_rewarded");
    LogAdCountEvent();
}

void AdMediationManager::OnRewardClicked() {
    AnalyticsEvents::LogEvent("ads_reward_click", "placement", placementReward);
}

void AdMediationManager::OnRewardReceived() {
    Log::Info("Ads Reward Earn");
    AnalyticsEvents::LogEvent("ads_reward_complete", "placement", placementReward);
    if (callbackVideoEarn) {
        // Both slots are emptied before the call. The callback can then request another ad without
        // having its new callbacks wiped, and a repeated reward event for the same ad finds
        // nothing to run.
        CallbackList callback = std::move(*callbackVideoEarn);
        callbackVideoEarn.reset();
        callbackVideoFail.reset();
        callback.Invoke();
    }
}

void AdMediationManager::OnRewardHidden() {
    Log::Info("Ads Reward Hidden");
    // Runs whether or not the reward was earned. It leaves the earn callback alone, so the reward
    // is still paid if its event comes after the close.
    LoadRewardedAd();
    resumeFromAds = false;
}

void AdMediationManager::OnRewardDisplayFailed(const AdErrorInfo& error) {
    // Reloads and lowers the flag here as well, so that recovery from a failed display does not
    // depend on a hidden event.
    LoadRewardedAd();
    AnalyticsEvents::LogEvent("ads_reward_fail", "placement", placementReward, "error_message",
                              ErrorCodeText(error.code));
    resumeFromAds = false;
}

// --- milestones and revenue ---

void AdMediationManager::LogAdCountEvent() {
    // Interstitial and rewarded displays share this count, and it is written back before the
    // milestone test so that the displays in between count too. The fifth display sends
    // "watch_ads_5" to analytics and attribution; the sixth only moves the counter.
    int count = UserData::adShowedCount() + 1;
    UserData::adShowedCount(count);
    if (!IsMilestone(count)) return;
    std::string name = "watch_ads_" + std::to_string(count);
    AnalyticsEvents::LogEvent(name);
    AttributionClient::Current().SendEvent(name);
}

// Sends one paid impression to two analytics events with the same parameters, to attribution and,
// if its value is usable, to the running total. A revenue of 0.004 reaches analytics as the number
// 0.004 and the report's extra map as "0.0040".
void AdMediationManager::TrackAdRevenue(const AdInfo& impressionData) {
    // An impression whose revenue the SDK could not tell (not a number,
    // negative) is still an impression: it is logged with the value 0, so
    // dashboards count it, and it stays out of the running total, which it
    // would spoil for good.
    const bool usable = std::isfinite(impressionData.revenue) && impressionData.revenue >= 0.0;
    const double revenue = usable ? impressionData.revenue : 0.0;
    if (!usable) {
        // Prints the raw figure, such as nan or -1, because everything after this point sees only
        // the 0.
        Log::Warning("An ad impression reported no usable revenue (" +
                     NumberText(impressionData.revenue) +
                     "); it is logged with the value 0 and not added to the running total");
    }
    const ServiceSettings& settings = ServicesModule::Get().settings();
    std::vector<AnalyticsParameter> parameters = {
        AnalyticsParameter::Text("ad_platform", settings.mediationPlatformName),
        AnalyticsParameter::Text("ad_source", impressionData.networkName),
        AnalyticsParameter::Text("ad_unit_name", impressionData.adUnitId),
        AnalyticsParameter::Text("ad_format", impressionData.adFormat),
        AnalyticsParameter::Number("value", revenue),
        AnalyticsParameter::Text("currency", kCurrency),
    };
    AnalyticsClient& analytics = AnalyticsClient::Current();
    analytics.LogEvent("ad_impression", parameters);
    analytics.LogEvent("ad_velmo_impression", parameters);

    AdRevenueReport report;
    report.networkName = impressionData.networkName;
    report.mediationKind = settings.mediationKind;
    report.revenue = revenue;
    report.currency = kCurrency;
    report.extra = {
        {"ad_platform", settings.mediationPlatformName},
        {"ad_source", impressionData.networkName},
        {"ad_unit_name", impressionData.adUnitId},
        {"ad_format", impressionData.adFormat},
        {"value", FourDecimals(revenue)},
        {"currency", kCurrency},
    };
    AttributionClient::Current().ReportAdRevenue(report);

    Log::Info("Value: " + NumberText(revenue));
    if (!usable) return;
    // Add returns a total only when the threshold was reached, and by then it has set the stored
    // sum to 0. The returned value is the only copy left and has to be sent now.
    if (std::optional<float> total = AdRevenueCache::Add(revenue)) {
        LogTaichiTroasAdRevenueEvent(*total);
    }
}

void AdMediationManager::LogTaichiTroasAdRevenueEvent(float TaichiTroasCache) {
    // Works from the total passed in; reading the store here would give the sum after its reset.
    Log::Info("Value Log Taichi: " + NumberText(TaichiTroasCache));
    AdRevenueCache::LogThresholdEvents(TaichiTroasCache, kCurrency);
}

}  // namespace ph
