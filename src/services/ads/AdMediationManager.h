#pragma once

#include <optional>
#include <string>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/services/AdNetwork.h"
#include "platform/time/Routine.h"

namespace ph {

// Owns the game's three ad units on the mediation SDK: the bottom banner, an
// interstitial and a rewarded ad. It starts the SDK, keeps one interstitial
// and one rewarded ad loaded (a failed load is retried after 2, 4, 8, 16, 32
// and then every 64 seconds, until one succeeds), shows them when the bridge
// asks and runs the caller's callback at the right moment, counts shown ads
// for the "watch_ads_" milestones and passes every paid impression through
// the revenue pipeline: "ad_impression" and "ad_velmo_impression" to
// analytics, the revenue to attribution, and the running total under
// "TaichiTroasCache" until it reaches 0.02, when "Total_Ads_Revenue" and
// "ads_revenue_0_02" are sent and the total starts again from 0.
//
// The SDK key and the unit ids come from the service settings. All of it runs
// on the main thread: the SDK delivers its events there.
class AdMediationManager : public Component {
  public:
    static constexpr const char* keyTaichiTroasCache = "TaichiTroasCache";  // see AdRevenueCache
    static constexpr float kBannerHeight = 150.0f;

    std::optional<CallbackList> callbackVideoEarn;
    std::optional<CallbackList> callbackVideoFail;
    std::optional<CallbackList> callbackVideoInter;
    bool resumeFromAds = false;
    float cappingAoaFromInter = 10.0f;
    std::string bannerAdUnitId;
    std::string adInterUnitId;
    int retryAttemptInter = 0;
    std::string placementInter;
    std::string adRewardUnitId;
    int retryAttemptReward = 0;
    std::string placementReward;

    // Called by the bridge.
    void ShowInterAds(const std::string& placement, std::optional<CallbackList> callbackInter);
    void ShowRewardAds(const std::string& placement, std::optional<CallbackList> callbackEarn,
                       std::optional<CallbackList> callbackFail);
    bool IsRewardReady() const;
    void ShowBanner();
    void HideBanner();
    float GetHeightBanner() const { return kBannerHeight; }

    // Scheduled by name by the retry back-off.
    void LoadInterstitial();
    void LoadRewardedAd();

    void TrackAdRevenue(const AdInfo& impressionData);
    void LogTaichiTroasAdRevenueEvent(float TaichiTroasCache);
    void LogAdCountEvent();

    // "error_code_" and the SDK's name of the code, or the code in decimal.
    static std::string ErrorCodeText(int code);
    // The retry delay after `attempt` consecutive failures: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    void OnStart() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    void SetUpBanner();
    void SetUpInterstitial();
    void SetUpRewarded();
    Routine InvokeAction();

    // Interstitial events.
    void OnInterLoaded();
    void OnInterLoadFailed(const AdErrorInfo& error);
    void OnInterDisplayed();
    void OnInterDisplayFailed(const AdErrorInfo& error);
    void OnInterClicked();
    void OnInterHidden();
    // Rewarded events.
    void OnRewardLoaded();
    void OnRewardLoadFailed(const AdErrorInfo& error);
    void OnRewardDisplayed();
    void OnRewardDisplayFailed(const AdErrorInfo& error);
    void OnRewardClicked();
    void OnRewardReceived();
    void OnRewardHidden();

    int initSubscription_ = 0;
    int bannerSubscription_ = 0;
    int interSubscription_ = 0;
    int rewardSubscription_ = 0;
};

}  // namespace ph
