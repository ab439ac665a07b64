#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class AdMediationManager;

// The one facade through which game screens ask for ads: interstitials (with
// the pacing rule), rewarded ads and the banner. The units, loading, retries
// and revenue live in the AdMediationManager it is wired to.
//
// Interstitial pacing: an interstitial is asked of the manager only when the
// caller checks time and at least `interTimestep` seconds (of the service
// root's configuration) of the game clock have passed since the last
// full-screen ad closed; otherwise the caller's callback runs at once. The
// clock is scaled game time, which stands still while the time scale is 0.
// `lastTimeShowAd` starts when the bridge first starts and is written again
// only when an interstitial or an app-open ad closes, so a rewarded ad does
// not restart the interval.
//
// The first bridge created is `instance`; later ones are ignored.
class VelmoBridge : public Component {
  public:
    static constexpr const char* AndroidRatingURI = "market://details?id={0}";
    static constexpr float kBannerHeightInPixels = 150.0f;

    static VelmoBridge* instance();

    float lastTimeShowAd = 0.0f;
    Handle<AdMediationManager> mediationManager;
    bool IsBannerShowing = false;
    bool canShowBanner = true;
    std::string url;

    // `onClose` runs once: at once when no ad is shown, else when the ad has
    // closed or failed to show. Every game caller checks time.
    void ShowInterstitial(const std::string& placement, std::optional<CallbackList> onClose,
                          bool isCheckTime);
    void ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                          bool isCheckTime = true);
    // `onCompleted` runs when the reward is earned; with no rewarded ad loaded
    // nothing is called back (a load is asked for). `onFailed` is kept by the
    // manager and never invoked.
    void ShowRewarded(const std::string& placement, std::optional<CallbackList> onCompleted,
                      std::optional<CallbackList> onFailed);
    void ShowRewarded(const std::string& placement, std::function<void()> onCompleted);
    bool IsRewardReady() const;

    void ShowBanner();
    void HideBanner();
    bool IsShowingBanner() const { return IsBannerShowing; }
    // Always 150, whatever banner is on screen.
    float GetBannerHeightInPixels() const { return kBannerHeightInPixels; }

    void SetResumeAds(bool resume);
    void SetCappingAoaInter(float configValue);
    bool HasInternet() const;
    // Opens this app's store page (for a button wired in an asset).
    void RateGame();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace ph
