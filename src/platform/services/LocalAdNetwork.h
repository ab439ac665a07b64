#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/services/LocalAdView.h"

namespace ph {

class ServiceSettings;

// How the local network answers loads and shows of a format.
enum class AdFill {
    Fill = 0,         // loads succeed and the ad shows
    NoFill = 1,       // loads fail with NoFill
    FailDisplay = 2,  // loads succeed, showing fails with AdDisplayFailed
};
// Whether a rewarded ad grants its reward: "earn" when its countdown
// completes; "skip" offers the close button at once and never grants it.
enum class RewardOutcome { Earn = 0, Skip = 1 };

// "fill", "nofill", "fail_display" / "earn", "skip"; empty for another text.
std::optional<AdFill> ParseAdFill(std::string_view text);
const char* AdFillName(AdFill fill);
std::optional<RewardOutcome> ParseRewardOutcome(std::string_view text);
const char* RewardOutcomeName(RewardOutcome outcome);

// The ad network of a desktop build, with no ad server behind it. It
// initialises after a short delay, loads each format with the latency of the
// settings, shows a real full-screen ad (see LocalAdView) with a countdown,
// after which the close button appears and a rewarded ad grants its reward,
// keeps a banner strip at the bottom of the screen, and pays the revenue of
// the settings per impression. Its clock is the frame's unscaled time (an ad
// does not pause with the game), and every event reaches the handlers from
// Tick, in the input phase of a frame: never from inside the call that
// caused it.
//
// The SDK key must be 86 letters, digits, "-" and "_" and each ad unit id 16
// lower-case hexadecimal digits, as the real network requires: with a bad key
// initialisation never completes, a bad unit's loads fail.
class LocalAdNetwork : public AdNetwork {
  public:
    // `reachable` tells whether the network can be reached; loads that end
    // while it cannot fail with NoNetwork.
    LocalAdNetwork(const ServiceSettings& settings, std::function<bool()> reachable);
    ~LocalAdNetwork() override;

    void SetSdkKey(std::string_view sdkKey) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    // Brings the network up to the frame's unscaled time and delivers the
    // events that are due, in the order they happened.
    void Tick();

    // --- for the automation driver and tests ---
    // How later loads (NoFill) and shows (FailDisplay) of a full-screen
    // format are answered.
    void SetFill(AdFormat format, AdFill fill);
    AdFill fill(AdFormat format) const;
    void SetRewardOutcome(RewardOutcome outcome) { rewardOutcome_ = outcome; }
    // The revenue later impressions of a format pay (any double, also one
    // a real SDK may report: not a number, negative).
    void SetRevenue(AdFormat format, double revenue);
    RewardOutcome rewardOutcome() const { return rewardOutcome_; }
    // The player closes the showing ad now (also before its countdown has
    // ended); false when none is showing.
    bool CloseShowingAd();
    // The player taps the showing ad; false when none is showing.
    bool ClickShowingAd();

    struct ShowingAd {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        float secondsLeft;  // of the countdown
        bool closeAvailable;
        bool rewardGranted;
    };
    std::optional<ShowingAd> showing() const;
    bool bannerVisible() const { return banner_.visible; }
    const Color& bannerBackground() const { return banner_.background; }
    const std::map<std::string, std::string>& bannerParameters() const { return banner_.extra; }

    // The loads and shows asked for, the latest last (at most kMaxRequests).
    struct Request {
        enum class Kind { Load, Show };
        Kind kind;
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        unsigned long long frame;  // the frame in which it was asked for
    };
    const std::deque<Request>& requests() const { return requests_; }
    static constexpr size_t kMaxRequests = 256;

    LocalAdView& view() { return view_; }

    static bool IsValidSdkKey(std::string_view key);
    static bool IsValidAdUnitId(std::string_view id);

  private:
    struct Slot {  // one full-screen ad unit
        bool loaded = false;
        bool loading = false;
        double loadDue = 0.0;
        AdFill loadFill = AdFill::Fill;
    };
    struct Banner {
        std::string adUnitId;
        bool created = false;
        bool loaded = false;
        bool loading = false;
        double loadDue = 0.0;
        bool wanted = false;   // ShowBanner asked for it
        bool visible = false;  // on the screen
        double refreshAt = 0.0;
        Color background{0, 0, 0, 1};
        std::map<std::string, std::string> extra;
    };
    struct Showing {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        double shownAt;
        float countdown;
        bool grantsReward = false;
        bool closeAvailable = false;
        bool rewardGranted = false;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void FinishLoad(AdFormat format, const std::string& adUnitId, Slot& slot);
    void StartBannerLoad();
    void FinishBannerLoad();
    void BannerImpression();
    void ClickBanner();
    void UpdateShowing();
    AdInfo InfoFor(AdFormat format, const std::string& adUnitId,
                   const std::string& placement) const;
    void Post(std::function<void()> event);
    void Emit(AdFormat format, const std::function<void(const AdEventHandlers&)>& fn);
    void Note(Request::Kind kind, AdFormat format, const std::string& adUnitId,
              const std::string& placement);

    // Settings.
    std::string networkName_;
    float initDelay_;
    float latency_[3];
    double revenue_[3];
    float countdown_[3];
    float bannerRefresh_;
    std::function<bool()> reachable_;

    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    double initDue_ = 0.0;
    AdFill fill_[3] = {AdFill::Fill, AdFill::Fill, AdFill::Fill};
    RewardOutcome rewardOutcome_ = RewardOutcome::Earn;
    std::map<std::pair<AdFormat, std::string>, Slot> slots_;
    Banner banner_;
    std::optional<Showing> showing_;
    std::vector<std::function<void()>> posted_;
    std::deque<Request> requests_;
    LocalAdView view_;
};

}  // namespace ph
