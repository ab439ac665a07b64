#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/scene_flow/AppOpenAdGate.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/services/AppOpenAdNetwork.h"

namespace ph {

// The app-open ad: a full-screen ad shown while the game starts and when the
// player comes back to it from another app, through its own SDK (not the
// mediation one). A loaded ad is kept for at most four hours (device time).
// It is shown only from launch `aoaStartSessionShow` on (the launch count
// "Amount_Open", 2 by default: never on the first launch), only while the
// remote switch "AOA_enable" is on, and on a return to the foreground only
// when no full-screen ad of the game is in front and at least the capping
// ("capping_aoa_from_inter", 10 s of game time) has passed since the last
// one closed. Closing it restarts the interstitial interval and loads the
// next; a failed load is not retried until an ad has closed.
//
// It is the loading bar's AppOpenAdGate: installed while it lives, so that
// the splash screen asks it before entering the game; the bar's continuation
// runs, with `actionStartGame`, when the ad closes or fails to present.
// Each paid impression goes through the revenue pipeline with app-open values.
class AppOpenAdController : public Component, public AppOpenAdGate {
  public:
    static constexpr const char* keyAmountOpen = "Amount_Open";
    static constexpr double TIMEOUT = 4.0 * 3600.0;  // seconds of device time
    static constexpr const char* kAdFormat = "AOA";

    CallbackList actionStartGame;
    std::string _adUnitId;     // from the service settings when it is created
    double _expireTime = 0.0;  // device time (DeviceClock) until which the held ad may show
    std::shared_ptr<AppOpenAd> _appOpenAd;
    int amountOpen = 0;

    void Init();
    void LoadAd();
    void DestroyAd();
    bool IsReadyToShow() override;
    bool DoShow();
    bool DoShow(std::function<void()> whenClosed) override;
    void ShowAd();

    void OnAppStateChanged(AppState state);
    void OnPaidEvent(const AdValue& e);
    void OnAdDidDismissFullScreenContent();
    void OnAdFailedToPresentFullScreenContent(const AppOpenAdError& e);
    void TrackAdRevenue(const AdValue& adValue);
    void LogTaichiTroasAdRevenueEvent(float TaichiTroasCache, const std::string& currencyCode);

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    // Runs `actionStartGame` and the loading bar's continuation, once.
    void ContinueStart();

    std::function<void()> whenClosed_;
    int appStateSubscription_ = 0;
};

}  // namespace ph
