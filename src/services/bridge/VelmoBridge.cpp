/*
 * Passes the game's ad requests to the mediation manager and opens the store page for rating.
 * Interstitials are first held to a minimum interval from the configuration, while rewarded ads
 * and banners go straight on. The manager is looked up from its handle on each call, and each
 * method copes with its absence.
 */
#include "services/bridge/VelmoBridge.h"

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AppServices.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"
#include "services/config/GameConfigScriptable.h"

namespace ph {
namespace {

Handle<VelmoBridge>& Recorded() {
    static Handle<VelmoBridge> bridge;
    return bridge;
}

// In seconds: with an interval of 30, an elapsed time of 29.99995 passes, since the sum is
// 30.00005, while 29.9998 gives 29.9999 and does not.
constexpr double kClockTolerance = 1e-4;

// An empty function gives an empty list, because calling an empty std::function would throw.
CallbackList ListOf(std::function<void()> fn) {
    CallbackList list;
    if (fn) list.Add(std::move(fn));
    return list;
}

}  // namespace

PH_REGISTER_COMPONENT(VelmoBridge) {
    type.Field("mediationManager", &VelmoBridge::mediationManager);
    type.Field("canShowBanner", &VelmoBridge::canShowBanner);
    type.Operation("ShowBanner", &VelmoBridge::ShowBanner);
    type.Operation("HideBanner", &VelmoBridge::HideBanner);
    type.Operation("RateGame", &VelmoBridge::RateGame);
    type.Operation("SetResumeAds", &VelmoBridge::SetResumeAds);
    type.Operation("SetCappingAoaInter", &VelmoBridge::SetCappingAoaInter);
}

VelmoBridge* VelmoBridge::instance() {
    return Recorded().get();
}

void VelmoBridge::OnCreate() {
    // A later bridge does not displace the recorded one, so instance() keeps returning the first.
    if (!Recorded()) Recorded() = this;
}

void VelmoBridge::OnStart() {
    // The interval counts from the bridge's start, so the first timed interstitial also waits for
    // a full interval. ShowInterstitial itself reads this value without moving it.
    lastTimeShowAd = Time::time();
}

// The continuation takes one of two paths: it is handed to the manager together with the ad, or it
// is invoked here when no ad is requested.
void VelmoBridge::ShowInterstitial(const std::string& placement,
                                   std::optional<CallbackList> onClose, bool isCheckTime) {
    GameServiceController* root = GameServiceController::instance();
    GameConfigScriptable* config = root ? root->gameConfig.get() : nullptr;
    AdMediationManager* manager = mediationManager.get();
    if (isCheckTime && config && manager) {
        // Read again on every request, so a changed interTimestep applies from the next one.
        float interval = static_cast<float>(config->remoteConfig.interTimestep);
        // The clock sums frame lengths in floating point: the frame that
        // completes the interval must not miss it by a rounding error.
        double elapsed = Time::timeAsDouble() - static_cast<double>(lastTimeShowAd);
        if (elapsed + kClockTolerance >= static_cast<double>(interval)) {
            // The return is essential: a moved-from optional still counts as having a value, so
            // falling through would also invoke the list here.
            manager->ShowInterAds(placement, std::move(onClose));
            return;
        }
    }
    // Tells a missing dependency apart from an interval that is not over yet, which passes without
    // a warning. If both are missing, the message names the manager.
    if (isCheckTime && (!config || !manager)) {
        Log::Warning(std::string("No interstitial for ") + placement + ": the bridge has no " +
                     (manager ? "game service configuration" : "ad mediation manager"));
    }
    // No ad: the caller goes on at once.
    if (onClose) onClose->Invoke();
}

void VelmoBridge::ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                                   bool isCheckTime) {
    // The explicit optional selects the overload that does the work; passing the function on would
    // call this one again.
    ShowInterstitial(placement, std::optional<CallbackList>(ListOf(std::move(onClose))),
                     isCheckTime);
}

void VelmoBridge::ShowRewarded(const std::string& placement,
                               std::optional<CallbackList> onCompleted,
                               std::optional<CallbackList> onFailed) {
    AdMediationManager* manager = mediationManager.get();
    // Without a manager neither list is invoked, so a caller must not rely on one of them to
    // continue.
    if (!manager) {
        Log::Warning("No rewarded ad for " + placement +
                     ": the bridge has no ad mediation manager");
        return;
    }
    manager->ShowRewardAds(placement, std::move(onCompleted), std::move(onFailed));
}

void VelmoBridge::ShowRewarded(const std::string& placement, std::function<void()> onCompleted) {
    // This form reports completion only; a caller that must react to a failure needs the overload
    // with two lists.
    ShowRewarded(placement, std::optional<CallbackList>(ListOf(std::move(onCompleted))),
                 std::nullopt);
}

bool VelmoBridge::IsRewardReady() const {
    AdMediationManager* manager = mediationManager.get();
    return manager && manager->IsRewardReady();
}

void VelmoBridge::ShowBanner() {
    // Set before the manager is looked up, so the flag records the request even when there is no
    // manager to show the banner.
    canShowBanner = true;
    if (AdMediationManager* manager = mediationManager.get()) manager->ShowBanner();
}

void VelmoBridge::HideBanner() {
    canShowBanner = false;
    if (AdMediationManager* manager = mediationManager.get()) manager->HideBanner();
}

void VelmoBridge::SetResumeAds(bool resume) {
    if (AdMediationManager* manager = mediationManager.get()) manager->resumeFromAds = resume;
}

void VelmoBridge::SetCappingAoaInter(float configValue) {
    // The value is kept only in the manager; without one it is dropped, not saved for later.
    if (AdMediationManager* manager = mediationManager.get()) {
        manager->cappingAoaFromInter = configValue;
    }
}

bool VelmoBridge::HasInternet() const {
    return AppServices::Current().IsNetworkReachable();
}

void VelmoBridge::RateGame() {
    // Without an application identifier there is no store page to open.
    std::string id = AppServices::Current().ApplicationIdentifier();
    // Starts from the template on each call, so the placeholder is there to be filled again.
    url = id.empty() ? std::string() : AndroidRatingURI;
    // The 3 is the length of "{0}", and only the first one is replaced: "id={0}" with
    // com.example.game becomes "id=com.example.game". A template without it is opened unchanged.
    if (size_t at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, id);
    if (url.empty()) {
        Log::Warning("Unable to open URL, invalid OS");
        return;
    }
    AppServices::Current().OpenUrl(url);
}

}  // namespace ph
