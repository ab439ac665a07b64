/*
 * Simulates an ad network with due times and a queue of pending events. Loads, shows and banner
 * calls check their input, change state and post closures for whatever the handlers must hear;
 * Tick compares the due times with the clock, finishes loads, advances the ad on screen and then
 * runs the closures. A full-screen unit's slot goes from idle to loading to loaded, and back to
 * idle when it is shown. One showing_ serves both full-screen formats, while the banner keeps its
 * own state. Full-screen loads are accepted only after SetSdkKey, Initialize and the Tick that
 * completes the start.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/services/ServiceSettings.h"

namespace ph {
namespace {

// Turns a format into an index for the three-element settings arrays. The constructor fills them
// in the order banner, interstitial, rewarded, so the enumerators must keep the values 0, 1 and 2
// in that order.
int Index(AdFormat format) {
    return static_cast<int>(format);
}

const char* FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

double Now() {
    return Time::unscaledTimeAsDouble();
}

// Slack in seconds for comparing clock values, so that a rounding error in a sum of doubles does
// not push a due event into the next frame.
constexpr double kEpsilon = 1e-9;

}  // namespace

// The match is exact: "Fill" or " fill" gives an empty result, which the constructor turns into a
// warning and a default.
std::optional<AdFill> ParseAdFill(std::string_view text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "nofill") return AdFill::NoFill;
    if (text == "fail_display") return AdFill::FailDisplay;
    return std::nullopt;
}

const char* AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Fill:
            return "fill";
        case AdFill::NoFill:
            return "nofill";
        case AdFill::FailDisplay:
            return "fail_display";
    }
    return "fill";
}

std::optional<RewardOutcome> ParseRewardOutcome(std::string_view text) {
    if (text == "earn") return RewardOutcome::Earn;
    if (text == "skip") return RewardOutcome::Skip;
    return std::nullopt;
}

const char* RewardOutcomeName(RewardOutcome outcome) {
    return outcome == RewardOutcome::Skip ? "skip" : "earn";
}

// Compares explicit ASCII ranges, so the answer does not depend on the locale. The length test
// comes first: 85 or 87 good characters are still refused.
bool LocalAdNetwork::IsValidSdkKey(std::string_view key) {
    if (key.size() != 86) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// "0123456789abcdef" passes; the same digits with "ABCDEF" do not.
bool LocalAdNetwork::IsValidAdUnitId(std::string_view id) {
    if (id.size() != 16) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The array initialisers must follow the order that Index expects. A banner has no countdown,
// hence the 0 in its place.
LocalAdNetwork::LocalAdNetwork(const ServiceSettings& settings, std::function<bool()> reachable)
    : networkName_(settings.adNetworkName),
      initDelay_(settings.adInitDelaySeconds),
      latency_{settings.bannerLatencySeconds, settings.interstitialLatencySeconds,
               settings.rewardedLatencySeconds},
      revenue_{settings.bannerRevenue, settings.interstitialRevenue, settings.rewardedRevenue},
      countdown_{0.0f, settings.interstitialCountdownSeconds, settings.rewardedCountdownSeconds},
      bannerRefresh_(settings.bannerRefreshSeconds),
      reachable_(std::move(reachable)) {
    // A misspelt setting must not stop the game, so it is logged and replaced by Fill. Only the
    // two full-screen formats are set here; banner loads do not consult fill_.
    auto fillOf = [](const std::string& text, const char* what) {
        if (auto f = ParseAdFill(text)) return *f;
        Log::Warning(std::string("The service settings' ") + what + " \"" + text +
                     "\" is not fill, nofill or fail_display; it fills");
        return AdFill::Fill;
    };
    fill_[Index(AdFormat::Interstitial)] = fillOf(settings.interstitialFill, "interstitialFill");
    fill_[Index(AdFormat::Rewarded)] = fillOf(settings.rewardedFill, "rewardedFill");
    if (auto r = ParseRewardOutcome(settings.reward)) {
        rewardOutcome_ = *r;
    } else {
        Log::Warning("The service settings' reward \"" + settings.reward +
                     "\" is not earn or skip; rewards are earned");
    }
}

// Events still in posted_ are dropped without reaching a handler, since only Tick runs them.
LocalAdNetwork::~LocalAdNetwork() = default;

// Only stores a copy; the key is checked in Initialize, so it has to be set before that call.
void LocalAdNetwork::SetSdkKey(std::string_view sdkKey) {
    sdkKey_ = std::string(sdkKey);
}

// Repeated calls while starting or after the start do nothing. After a refused key neither flag is
// set, so a corrected key and another call can still start the network.
void LocalAdNetwork::Initialize() {
    if (initialized_ || initializing_) return;
    if (!IsValidSdkKey(sdkKey_)) {
        Log::Error("The ad network's SDK key is missing or malformed; the ad SDK does not start");
        return;
    }
    initializing_ = true;
    // Even a delay of 0 completes in the next Tick, not here.
    initDue_ = Now() + initDelay_;
}

// --- full-screen formats ---

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}
bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Interstitial, adUnitId);
}
bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Rewarded, adUnitId);
}
void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
}
void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
}

// Starts a load or posts its refusal. The request is noted before any check, so refused loads also
// appear in requests().
void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    Note(Request::Kind::Load, format, adUnitId, "");
    // The closure runs in a later Tick, after the caller's arguments may be gone, so it holds its
    // own copies of the unit id and the error.
    auto fail = [this, format, adUnitId](AdErrorCode code, std::string message) {
        AdErrorInfo error{static_cast<int>(code), std::move(message)};
        Post([this, format, adUnitId, error] {
            Emit(format, [&](const AdEventHandlers& h) {
                // A handler set may leave callbacks unset, so each one is tested before it is
                // called.
                if (h.loadFailed) h.loadFailed(adUnitId, error);
            });
        });
    };
    if (!IsValidAdUnitId(adUnitId)) return fail(AdErrorCode::AdLoadFailed, "Invalid ad unit id");
    if (!initialized_) return fail(AdErrorCode::Unspecified, "The ad SDK is not initialised");
    // Creates the slot on first use. Doing this after the checks keeps malformed ids out of the
    // map.
    Slot& slot = slots_[{format, adUnitId}];
    // One ad per unit: a load while one is loading or waiting to be shown
    // changes nothing.
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    slot.loadDue = Now() + latency_[Index(format)];
    // The answer is fixed when the load starts: a SetFill during the latency affects the next
    // load, not this one.
    slot.loadFill = fill_[Index(format)];
}

// Ends a load whose latency has passed. On failure both flags are false, so the unit can be loaded
// again at once. It adds nothing to slots_, over which Tick is iterating.
void LocalAdNetwork::FinishLoad(AdFormat format, const std::string& adUnitId, Slot& slot) {
    slot.loading = false;
    AdErrorInfo error;
    // NoFill is decided before the network is asked, so it is the error reported even when
    // offline. FailDisplay counts as a success here and matters only in Show. An empty reachable_
    // means the network is reachable.
    if (slot.loadFill == AdFill::NoFill) {
        error = {static_cast<int>(AdErrorCode::NoFill), "No fill"};
    } else if (reachable_ && !reachable_()) {
        error = {static_cast<int>(AdErrorCode::NoNetwork), "No network connection"};
    } else {
        slot.loaded = true;
        AdInfo info = InfoFor(format, adUnitId, "");
        Post([this, format, adUnitId, info] {
            Emit(format, [&](const AdEventHandlers& h) {
                if (h.loaded) h.loaded(adUnitId, info);
            });
        });
        return;
    }
    Post([this, format, adUnitId, error] {
        Emit(format, [&](const AdEventHandlers& h) {
            if (h.loadFailed) h.loadFailed(adUnitId, error);
        });
    });
}

// Uses find rather than operator[], so asking about an unknown unit does not create a slot for it.
bool LocalAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find({format, adUnitId});
    return it != slots_.end() && it->second.loaded;
}

// Shows a loaded ad or posts displayFailed. The checks run from the least to the most costly for
// the caller: the first two refusals leave the slot as it was, the last one uses up the ad.
void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId,
                          const std::string& placement) {
    Note(Request::Kind::Show, format, adUnitId, placement);
    AdInfo info = InfoFor(format, adUnitId, placement);
    auto failDisplay = [this, format, adUnitId, info](AdErrorCode code, std::string message) {
        AdErrorInfo error{static_cast<int>(code), std::move(message)};
        Post([this, format, adUnitId, error, info] {
            Emit(format, [&](const AdEventHandlers& h) {
                if (h.displayFailed) h.displayFailed(adUnitId, error, info);
            });
        });
    };
    // Checked before the slot is touched, so an ad refused because another is up stays loaded and
    // can be shown later.
    if (showing_) {
        return failDisplay(AdErrorCode::FullscreenAdAlreadyShowing,
                           "Another full-screen ad is showing");
    }
    auto it = slots_.find({format, adUnitId});
    if (it == slots_.end() || !it->second.loaded) {
        return failDisplay(AdErrorCode::FullscreenAdNotReady, "The ad is not ready");
    }
    // Cleared before the FailDisplay check, so an ad that fails to display is spent too and the
    // unit needs a new load.
    it->second.loaded = false;  // an ad is shown once
    // Reads the current fill, not the slot's loadFill, so SetFill also affects ads that are
    // already loaded.
    if (fill_[Index(format)] == AdFill::FailDisplay) {
        return failDisplay(AdErrorCode::AdDisplayFailed, "The ad failed to display");
    }

    Showing s{format, adUnitId, placement, Now(), countdown_[Index(format)]};
    s.grantsReward = format == AdFormat::Rewarded && rewardOutcome_ == RewardOutcome::Earn;
    // A rewarded ad that will not grant its reward can be left at once.
    s.closeAvailable = s.countdown <= 0.0f || (format == AdFormat::Rewarded && !s.grantsReward);
    // Has to be set before UpdateShowing below, which returns at once while showing_ is empty.
    showing_ = s;
    view_.ShowFullscreen(
        format == AdFormat::Rewarded,
        [this] {
            // The player's close button obeys closeAvailable; a direct call to CloseShowingAd does
            // not.
            if (showing_ && showing_->closeAvailable) CloseShowingAd();
        },
        [this] { ClickShowingAd(); });
    // Gives the view its first countdown text and close button state now instead of in the next
    // Tick.
    UpdateShowing();
    // One closure emits both events, so every handler set has been offered displayed before
    // revenuePaid starts.
    Post([this, format, adUnitId, info] {
        Emit(format, [&](const AdEventHandlers& h) {
            if (h.displayed) h.displayed(adUnitId, info);
        });
        Emit(format, [&](const AdEventHandlers& h) {
            if (h.revenuePaid) h.revenuePaid(adUnitId, info);
        });
    });
}

// Closing before the countdown ends forfeits the reward: with showing_ empty, UpdateShowing has
// nothing left to grant. A reward already posted is still delivered, ahead of hidden.
bool LocalAdNetwork::CloseShowingAd() {
    if (!showing_) return false;
    AdFormat format = showing_->format;
    // The id and info are copied out first, because the reset below destroys the strings they come
    // from.
    std::string adUnitId = showing_->adUnitId;
    AdInfo info = InfoFor(format, adUnitId, showing_->placement);
    showing_.reset();
    view_.HideFullscreen();
    Post([this, format, adUnitId, info] {
        Emit(format, [&](const AdEventHandlers& h) {
            if (h.hidden) h.hidden(adUnitId, info);
        });
    });
    return true;
}

// A click leaves the ad up and its countdown running, and each tap posts its own event.
bool LocalAdNetwork::ClickShowingAd() {
    if (!showing_) return false;
    AdFormat format = showing_->format;
    std::string adUnitId = showing_->adUnitId;
    AdInfo info = InfoFor(format, adUnitId, showing_->placement);
    Post([this, format, adUnitId, info] {
        Emit(format, [&](const AdEventHandlers& h) {
            if (h.clicked) h.clicked(adUnitId, info);
        });
    });
    return true;
}

// Derives the ad's state from the time since it was shown, so a long frame loses nothing. With a
// countdown of 5 shown at 100, the view gets 3 at 102.8 (2.2 left); at 105 the close button
// appears and the reward is posted.
void LocalAdNetwork::UpdateShowing() {
    if (!showing_) return;
    Showing& s = *showing_;
    double left = std::max(0.0, static_cast<double>(s.countdown) - (Now() - s.shownAt));
    if (left <= kEpsilon) {
        s.closeAvailable = true;
        // Runs on each Tick after the countdown ends, so rewardGranted is what keeps the reward to
        // one per showing.
        if (s.grantsReward && !s.rewardGranted) {
            s.rewardGranted = true;
            std::string adUnitId = s.adUnitId;
            AdInfo info = InfoFor(s.format, adUnitId, s.placement);
            Post([this, adUnitId, info] {
                Emit(AdFormat::Rewarded, [&](const AdEventHandlers& h) {
                    if (h.rewardReceived) h.rewardReceived(adUnitId, AdReward{"reward", 1}, info);
                });
            });
        }
    }
    // Rounds up, so 1 stays until the countdown is over. Without the slack, 3.0000000001 seconds
    // left would read as 4.
    int secondsLeft = static_cast<int>(std::ceil(left - kEpsilon));
    // A rewarded ad that grants nothing shows no countdown to a reward.
    if (s.format == AdFormat::Rewarded && !s.grantsReward) secondsLeft = 0;
    view_.UpdateFullscreen(secondsLeft, s.closeAvailable, s.rewardGranted);
}

// The seconds are computed for the moment of the call, while the two flags are as the last
// UpdateShowing left them.
std::optional<LocalAdNetwork::ShowingAd> LocalAdNetwork::showing() const {
    if (!showing_) return std::nullopt;
    const Showing& s = *showing_;
    float left =
        static_cast<float>(std::max(0.0, static_cast<double>(s.countdown) - (Now() - s.shownAt)));
    return ShowingAd{s.format, s.adUnitId, s.placement, left, s.closeAvailable, s.rewardGranted};
}

void LocalAdNetwork::SetFill(AdFormat format, AdFill fill) {
    fill_[Index(format)] = fill;
}

AdFill LocalAdNetwork::fill(AdFormat format) const {
    return fill_[Index(format)];
}

// InfoFor reads this value when an event is created, so events already posted keep the old
// revenue.
void LocalAdNetwork::SetRevenue(AdFormat format, double revenue) {
    revenue_[Index(format)] = revenue;
}

// --- banner ---

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    // There is a single banner: once one is created, further calls are ignored, whatever their
    // unit id.
    if (banner_.created) return;
    banner_.adUnitId = adUnitId;
    banner_.created = true;
    Note(Request::Kind::Load, AdFormat::Banner, adUnitId, "");
    if (!IsValidAdUnitId(adUnitId)) {
        Post([this, adUnitId] {
            Emit(AdFormat::Banner, [&](const AdEventHandlers& h) {
                if (h.loadFailed)
                    h.loadFailed(adUnitId, {static_cast<int>(AdErrorCode::AdLoadFailed),
                                            "Invalid ad unit id"});
            });
        });
        // Lets a later call with a valid id create the banner after all.
        banner_.created = false;
        return;
    }
    StartBannerLoad();
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string&, Color color) {
    banner_.background = color;
    // The view ignores ShowBanner while a strip exists, so the strip is taken down and rebuilt to
    // get the new colour. This is no new impression and pays nothing.
    if (banner_.visible) {
        view_.HideBanner();
        view_.ShowBanner(color, [this] { ClickBanner(); });
    }
}

void LocalAdNetwork::SetBannerExtraParameter(const std::string&, const std::string& key,
                                             const std::string& value) {
    banner_.extra[key] = value;
}

// Before the load has finished this only records the wish, and FinishBannerLoad carries it out.
// Each change from hidden to visible counts as an impression, also when the same loaded banner
// returns; a call while it is visible does not.
void LocalAdNetwork::ShowBanner(const std::string&) {
    banner_.wanted = true;
    if (banner_.loaded && !banner_.visible) {
        banner_.visible = true;
        view_.ShowBanner(banner_.background, [this] { ClickBanner(); });
        BannerImpression();
    }
}

// Clearing wanted also cancels a show that is still waiting for its load.
void LocalAdNetwork::HideBanner(const std::string&) {
    banner_.wanted = false;
    if (!banner_.visible) return;
    banner_.visible = false;
    view_.HideBanner();
}

void LocalAdNetwork::StartBannerLoad() {
    banner_.loading = true;
    banner_.loadDue = Now() + latency_[Index(AdFormat::Banner)];
}

// Ends a first load, a refresh or a retry. A failed refresh leaves loaded and visible alone, so
// the old banner stays on screen.
void LocalAdNetwork::FinishBannerLoad() {
    banner_.loading = false;
    // Set on success and failure alike, counted from the end of the load. With a refresh of 30 and
    // a latency of 1, a load ending at 100 is followed by one that starts at 130 and ends at about
    // 131.
    banner_.refreshAt = Now() + bannerRefresh_;
    std::string adUnitId = banner_.adUnitId;
    if (reachable_ && !reachable_()) {
        Post([this, adUnitId] {
            Emit(AdFormat::Banner, [&](const AdEventHandlers& h) {
                if (h.loadFailed)
                    h.loadFailed(adUnitId, {static_cast<int>(AdErrorCode::NoNetwork),
                                            "No network connection"});
            });
        });
        return;
    }
    banner_.loaded = true;
    AdInfo info = InfoFor(AdFormat::Banner, adUnitId, "");
    Post([this, adUnitId, info] {
        Emit(AdFormat::Banner, [&](const AdEventHandlers& h) {
            if (h.loaded) h.loaded(adUnitId, info);
        });
    });
    // Exactly one impression per shown load: a visible banner is paid here, a waiting one inside
    // ShowBanner.
    if (banner_.visible) {
        BannerImpression();  // a refreshed banner is a new impression
    } else if (banner_.wanted) {
        ShowBanner(adUnitId);
    }
}

void LocalAdNetwork::BannerImpression() {
    std::string adUnitId = banner_.adUnitId;
    AdInfo info = InfoFor(AdFormat::Banner, adUnitId, "");
    Post([this, adUnitId, info] {
        Emit(AdFormat::Banner, [&](const AdEventHandlers& h) {
            if (h.revenuePaid) h.revenuePaid(adUnitId, info);
        });
    });
}

void LocalAdNetwork::ClickBanner() {
    if (!banner_.visible) return;
    std::string adUnitId = banner_.adUnitId;
    AdInfo info = InfoFor(AdFormat::Banner, adUnitId, "");
    Post([this, adUnitId, info] {
        Emit(AdFormat::Banner, [&](const AdEventHandlers& h) {
            if (h.clicked) h.clicked(adUnitId, info);
        });
    });
}

// --- the clock ---

void LocalAdNetwork::Tick() {
    // One reading of the clock serves the start, the slots and the banner's due tests, so they
    // agree on what is due in this frame.
    double now = Now();
    if (initializing_ && now + kEpsilon >= initDue_) {
        initializing_ = false;
        initialized_ = true;
        Post([this] { EmitInitialized(); });
    }
    for (auto& [key, slot] : slots_) {
        if (slot.loading && now + kEpsilon >= slot.loadDue) FinishLoad(key.first, key.second, slot);
    }
    // A loaded but hidden banner is not refreshed; if its time passed meanwhile, the refresh
    // starts in the first Tick after it is shown again. A refresh interval of 0 or less turns off
    // both refreshes and retries.
    if (banner_.created) {
        if (banner_.loading && now + kEpsilon >= banner_.loadDue) {
            FinishBannerLoad();
        } else if (!banner_.loading && bannerRefresh_ > 0.0f &&
                   now + kEpsilon >= banner_.refreshAt && (banner_.visible || !banner_.loaded)) {
            StartBannerLoad();  // a refresh of the banner on screen, or a retry after a failure
        }
    }
    UpdateShowing();
    // Only what happened up to now; events caused by the handlers come next frame.
    std::vector<std::function<void()>> due;
    // The swap leaves posted_ empty, so handlers can load, show or close ads without growing the
    // vector being iterated.
    due.swap(posted_);
    for (auto& event : due) event();
}

void LocalAdNetwork::Post(std::function<void()> event) {
    posted_.push_back(std::move(event));
}

void LocalAdNetwork::Emit(AdFormat format, const std::function<void(const AdEventHandlers&)>& fn) {
    ForEachHandlers(format, fn);
}

// Captures the revenue and placement of this moment; callers pass an empty placement for loads and
// banners.
AdInfo LocalAdNetwork::InfoFor(AdFormat format, const std::string& adUnitId,
                               const std::string& placement) const {
    return AdInfo{adUnitId, FormatLabel(format), networkName_, placement, revenue_[Index(format)]};
}

void LocalAdNetwork::Note(Request::Kind kind, AdFormat format, const std::string& adUnitId,
                          const std::string& placement) {
    // Drops the oldest entry before adding, so the size never exceeds kMaxRequests: the 257th
    // request pushes out the first.
    if (requests_.size() >= kMaxRequests) requests_.pop_front();
    requests_.push_back({kind, format, adUnitId, placement, Time::frameCount()});
}

}  // namespace ph
