/*
 * Simulates an app-open ad's life, from initialisation through loading and showing to dismissal,
 * on the frame's unscaled clock. Initialize and Load record due times, and Tick turns those that
 * have passed into posted events. Show and CloseShowingAd change the panel at once but post the
 * game's callbacks too, so those run at the end of a Tick and not inside the call that caused
 * them. A loaded ad reaches back to its network through a raw pointer guarded by a weak token,
 * while the network holds the showing ad until it closes.
 */
#include "platform/services/LocalAppOpenAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"

namespace ph {
namespace {

double Now() {
    return Time::unscaledTimeAsDouble();
}

// Slack for rounding in the due-time comparisons, so a delay that ends exactly on a frame is not
// put off to the next one.
constexpr double kEpsilon = 1e-9;
constexpr int kErrorNoFill = 3;
constexpr int kErrorNetwork = 2;
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorPresent = 4;

bool AllDigits(const std::string& text, size_t from, size_t count) {
    // A range that runs past the end counts as no match, which keeps the iterators below within
    // the text.
    if (from + count > text.size()) return false;
    return std::all_of(text.begin() + static_cast<long>(from),
                       text.begin() + static_cast<long>(from + count),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

AppOpenAdNetwork& AppOpenAdNetwork::Current() {
    return ServicesModule::Get().appOpenAds();
}

// A loaded ad. It asks its network to show it; the network may be gone by
// then (the engine ended), which `alive` tells.
class LocalAppOpenAdNetwork::Ad : public AppOpenAd, public std::enable_shared_from_this<Ad> {
  public:
    Ad(LocalAppOpenAdNetwork* network, std::string response)
        : network_(network), alive_(network->alive_), response_(std::move(response)) {}

    std::string ResponseInfo() const override { return response_; }
    void Show() override {
        // network_ dangles once the network is destroyed, so the token must be tested before the
        // pointer is used.
        if (destroyed_ || alive_.expired()) return;
        network_->Show(this);
    }
    void Destroy() override {
        destroyed_ = true;
        // Posted events hold the ad and look up these callbacks when they run, so clearing them
        // also silences events already queued.
        onPaid = nullptr;
        onAdDidDismissFullScreenContent = nullptr;
        onAdFailedToPresentFullScreenContent = nullptr;
    }

    bool shown = false;
    bool failsToPresent = false;

  private:
    LocalAppOpenAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::string response_;
    bool destroyed_ = false;
};

bool LocalAppOpenAdNetwork::IsValidAdUnitId(const std::string& id) {
    // "ca-app-pub-" + publisher (16 digits) + "/" + unit (10 digits)
    static const std::string prefix = "ca-app-pub-";
    // The prefix has 11 characters, so a valid id has 11 + 16 + 1 + 10 = 38, with the slash at
    // index 27 and the unit's digits from index 28.
    if (id.size() != prefix.size() + 16 + 1 + 10 || id.rfind(prefix, 0) != 0) return false;
    return AllDigits(id, prefix.size(), 16) && id[prefix.size() + 16] == '/' &&
           AllDigits(id, prefix.size() + 17, 10);
}

LocalAppOpenAdNetwork::LocalAppOpenAdNetwork(const ServiceSettings& settings,
                                             std::function<bool()> reachable)
    : networkName_(settings.appOpenNetworkName),
      initDelay_(settings.appOpenInitDelaySeconds),
      latency_(settings.appOpenLatencySeconds),
      countdown_(settings.appOpenCountdownSeconds),
      valueMicros_(settings.appOpenValueMicros),
      currency_(settings.appOpenCurrency),
      reachable_(std::move(reachable)) {
    // An unknown word leaves fill_ at its default, AdFill::Fill.
    if (auto f = ParseAdFill(settings.appOpenFill)) {
        fill_ = *f;
    } else {
        Log::Warning("The service settings' appOpenFill \"" + settings.appOpenFill +
                     "\" is not fill, nofill or fail_display; it fills");
    }
    stateSubscription_ = ApplicationState::Subscribe([this](AppState state) {
        Post([this, state] {
            // Iterating over a copy lets a handler subscribe or unsubscribe during the loop. One
            // removed by an earlier handler in the same round still gets this state.
            auto handlers = appStateHandlers_;
            for (auto& [id, handler] : handlers) {
                if (handler) handler(state);
            }
        });
    });
}

LocalAppOpenAdNetwork::~LocalAppOpenAdNetwork() {
    // The subscribed lambda captures this, so it must not outlive the network.
    ApplicationState::Unsubscribe(stateSubscription_);
}

void LocalAppOpenAdNetwork::Initialize(std::function<void()> done) {
    if (initialized_) {
        Post(std::move(done));
        return;
    }
    initDone_.push_back(std::move(done));
    // The first call starts the delay; later calls before it ends join the same wait and do not
    // extend it.
    if (!initDue_) initDue_ = Now() + initDelay_;
}

void LocalAppOpenAdNetwork::Load(const std::string& adUnitId, LoadDone done) {
    ++loadCount_;
    // A bad request is answered in the next round of posted events, without the latency, and still
    // counts in loadCount_.
    if (!initialized_ || !IsValidAdUnitId(adUnitId)) {
        AppOpenAdError error{kErrorInvalidRequest, initialized_
                                                       ? "Invalid ad unit id \"" + adUnitId + "\""
                                                       : "The SDK is not initialised"};
        Post([done = std::move(done), error] {
            if (done) done(nullptr, error);
        });
        return;
    }
    // The fill is fixed when the load is requested, so a later SetFill does not change it.
    // Reachability is tested when the latency ends.
    loads_.push_back({Now() + latency_, adUnitId, fill_, std::move(done)});
}

int LocalAppOpenAdNetwork::SubscribeAppState(std::function<void(AppState)> handler) {
    int id = nextId_++;
    appStateHandlers_.emplace(id, std::move(handler));
    return id;
}

void LocalAppOpenAdNetwork::UnsubscribeAppState(int id) {
    appStateHandlers_.erase(id);
}

void LocalAppOpenAdNetwork::Show(Ad* ad) {
    // Events hold the ad, so that one the game lets go of meanwhile stays valid.
    std::shared_ptr<Ad> self = ad->shared_from_this();
    // An ad can be shown once. One loaded to fail never gets its shown flag set, so each attempt
    // reports the failure again.
    if (showingAd_ || ad->shown || ad->failsToPresent) {
        std::string why = showingAd_  ? "Another app-open ad is showing"
                          : ad->shown ? "The ad has been shown already"
                                      : "The ad failed to present";
        Post([self, why] {
            if (self->onAdFailedToPresentFullScreenContent)
                self->onAdFailedToPresentFullScreenContent({kErrorPresent, why});
        });
        return;
    }
    ad->shown = true;
    showingAd_ = ad;
    // The raw pointer marks which ad is showing; this reference keeps it alive even if the game
    // drops its own.
    showingHold_ = self;
    shownAt_ = Now();
    ++showCount_;
    view_.ShowFullscreen(
        LocalAdView::Kind::AppOpen,
        [this] {
            // A tap before the countdown ends is ignored here, whereas a direct call to
            // CloseShowingAd closes the ad at any time.
            if (secondsLeft() <= 0.0f) CloseShowingAd();
        },
        [] {});
    // Sets the first text without waiting for a Tick. A countdown of 4.2 starts at 5, and one of 0
    // offers the close button at once.
    view_.UpdateFullscreen(static_cast<int>(std::ceil(countdown_)), countdown_ <= 0.0f, false);
    // The value is copied at show time, so a later SetValueMicros leaves this impression's payment
    // unchanged.
    AdValue value{valueMicros_, currency_};
    Post([self, value] {
        if (self->onPaid) self->onPaid(value);
    });
}

float LocalAppOpenAdNetwork::secondsLeft() const {
    if (!showingAd_) return 0.0f;
    // With a countdown of 5, an ad shown 2 seconds ago has 3 left, and one shown 7 seconds ago has
    // 0, not -2.
    return static_cast<float>(std::max(0.0, static_cast<double>(countdown_) - (Now() - shownAt_)));
}

bool LocalAppOpenAdNetwork::CloseShowingAd() {
    if (!showingAd_) return false;
    // The reference moves into the dismissal event, which keeps the ad valid until its callback
    // has run. By then showingAd_ is null, so the callback may show another ad.
    std::shared_ptr<Ad> ad = std::move(showingHold_);
    showingAd_ = nullptr;
    view_.HideFullscreen();
    Post([ad] {
        if (ad->onAdDidDismissFullScreenContent) ad->onAdDidDismissFullScreenContent();
    });
    return true;
}

void LocalAppOpenAdNetwork::Tick() {
    double now = Now();
    if (!initialized_ && initDue_ && now + kEpsilon >= *initDue_) {
        initialized_ = true;
        // These are posted before the queue is drained below, so they run in this same Tick, after
        // initialized_ is set.
        for (auto& done : initDone_) Post(std::move(done));
        initDone_.clear();
    }
    // Ended loads are taken out of the list first, then settled in request order.
    std::vector<PendingLoad> ended;
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (now + kEpsilon >= it->due) {
            ended.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : ended) {
        // No fill is tested before reachability, so a nofill load reports that error even when the
        // network is down.
        if (load.fill == AdFill::NoFill) {
            Post([done = std::move(load.done)] {
                if (done) done(nullptr, AppOpenAdError{kErrorNoFill, "No fill."});
            });
        } else if (reachable_ && !reachable_()) {
            Post([done = std::move(load.done)] {
                if (done) done(nullptr, AppOpenAdError{kErrorNetwork, "Network error."});
            });
        } else {
            auto ad =
                std::make_shared<Ad>(this, "network " + networkName_ + ", unit " + load.adUnitId);
            ad->failsToPresent = load.fill == AdFill::FailDisplay;
            Post([done = std::move(load.done), ad] {
                if (done) done(ad, std::nullopt);
            });
        }
    }
    if (showingAd_) {
        float left = secondsLeft();
        // The small subtraction stops a rounding remainder from adding a second: 3.0000005 left
        // shows 3, not 4.
        view_.UpdateFullscreen(static_cast<int>(std::ceil(left - 1e-6f)), left <= 0.0f, false);
    }
    std::vector<std::function<void()>> due;
    // Swapping the queue out lets events post new ones while it is being run; those wait for the
    // next Tick.
    due.swap(posted_);
    for (auto& event : due) {
        if (event) event();
    }
}

}  // namespace ph
