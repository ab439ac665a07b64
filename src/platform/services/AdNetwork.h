#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace ph {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };

// The failure codes the mediation SDK names.
enum class AdErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    NoActivity = -5601,
    DontKeepActivitiesEnabled = -5602,
};

// The SDK's name of a failure code ("NoFill" for 204); empty for a code it
// has no name for.
std::string_view AdErrorCodeName(int code);

// What the SDK tells about an ad: the network that filled it, its unit, its
// format ("BANNER", "INTER", "REWARDED"), the placement it was shown with and
// the revenue of its impression in US dollars.
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

struct AdErrorInfo {
    int code = static_cast<int>(AdErrorCode::Unspecified);
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter = 0, TopCenter = 1 };

// The handlers of one ad format's events; unset ones are skipped. Every
// handler gets the ad unit id first.
struct AdEventHandlers {
    std::function<void(const std::string&, const AdInfo&)> loaded;
    std::function<void(const std::string&, const AdErrorInfo&)> loadFailed;
    std::function<void(const std::string&, const AdInfo&)> displayed;
    std::function<void(const std::string&, const AdErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string&, const AdInfo&)> clicked;
    std::function<void(const std::string&, const AdInfo&)> hidden;
    std::function<void(const std::string&, const AdInfo&)> revenuePaid;
    std::function<void(const std::string&, const AdInfo&)> expanded;   // banners
    std::function<void(const std::string&, const AdInfo&)> collapsed;  // banners
    std::function<void(const std::string&, const AdReward&, const AdInfo&)> rewardReceived;
};

// The ad mediation SDK: a banner, interstitials and rewarded ads by ad unit.
// Every event reaches its handlers on the main thread, during a later frame
// phase than the call that caused it (never from inside the call), so a
// caller can finish its own bookkeeping after asking for a show.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    // Starts the SDK; the initialised handlers run when it is ready.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // Subscriptions; each returns an id for Unsubscribe.
    int SubscribeInitialized(std::function<void()> handler);
    int Subscribe(AdFormat format, AdEventHandlers handlers);
    void Unsubscribe(int id);

    // The ad network of the running engine (see ServicesModule).
    static AdNetwork& Current();

  protected:
    void EmitInitialized();
    // Calls `fn(handlers)` for every subscription of `format`, in order.
    void ForEachHandlers(AdFormat format, const std::function<void(const AdEventHandlers&)>& fn);

  private:
    struct Subscription {
        AdFormat format;
        AdEventHandlers handlers;
    };
    std::map<int, std::function<void()>> initialized_;
    std::map<int, Subscription> subscriptions_;
    int nextId_ = 1;
};

}  // namespace ph
