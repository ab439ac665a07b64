/*
 * Keeps one app-open ad loaded, shows it on a return to the foreground or on a call of DoShow, and
 * adds its revenue to the total shared with the mediated ads. Init counts the opening and starts
 * the ad network, whose completion calls LoadAd; a loaded ad gets its event handlers and an expiry
 * time. Dismissal and failure to present both run ContinueStart, which lets the waiting flow go
 * on. resumeFromAds and lastTimeShowAd are shared with AdMediationManager to keep full-screen ads
 * apart.
 */
#include "services/ads/AppOpenAdController.h"

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/DeviceClock.h"
#include "services/ads/AdMediationManager.h"
#include "services/ads/AdRevenueCache.h"
#include "services/bridge/GameServiceController.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/RemoteConfigController.h"

namespace ph {
namespace {

constexpr double kMicrosPerUnit = 1000000.0;
// Slack for rounding when two clock readings are subtracted: a gap of 9.99995 still counts as 10.
constexpr double kClockTolerance = 1e-4;

// Looked up afresh on each use and null while there is no bridge or no manager, so callers test
// the result.
AdMediationManager* Manager() {
    VelmoBridge* bridge = VelmoBridge::instance();
    return bridge ? bridge->mediationManager.get() : nullptr;
}

}  // namespace

PH_REGISTER_COMPONENT(AppOpenAdController) {
    type.Field("actionStartGame", &AppOpenAdController::actionStartGame);
    type.Field("amountOpen", &AppOpenAdController::amountOpen);
    type.Operation("Init", &AppOpenAdController::Init);
    type.Operation("LoadAd", &AppOpenAdController::LoadAd);
    type.Operation("DestroyAd", &AppOpenAdController::DestroyAd);
    type.Operation("ShowAd", &AppOpenAdController::ShowAd);
}

void AppOpenAdController::OnCreate() {
    _adUnitId = ServicesModule::Get().settings().appOpenAdUnitId;
    Handle<AppOpenAdController> self(this);
    appStateSubscription_ = AppOpenAdNetwork::Current().SubscribeAppState([self](AppState state) {
        if (AppOpenAdController* c = self.get()) c->OnAppStateChanged(state);
    });
    // The first controller created takes the gate and later ones leave it alone. OnDestroy clears
    // it only if this controller still holds it.
    if (!AppOpenAdGate::Installed()) AppOpenAdGate::Install(this);
}

void AppOpenAdController::OnDestroy(bool) {
    AppOpenAdNetwork::Current().UnsubscribeAppState(appStateSubscription_);
    if (AppOpenAdGate::Installed() == this) AppOpenAdGate::Install(nullptr);
    DestroyAd();
}

void AppOpenAdController::Init() {
    PreferenceStore& store = PreferenceStore::Current();
    // The count is kept in the store, and IsReadyToShow compares it with the first session allowed
    // to show ads. Each call adds one, so a second call in the same run would count as another
    // session.
    int n = store.GetInt(keyAmountOpen, 0) + 1;
    amountOpen = n;
    store.SetInt(keyAmountOpen, n);
    Handle<AppOpenAdController> self(this);
    AppOpenAdNetwork::Current().Initialize([self] {
        if (AppOpenAdController* c = self.get()) c->LoadAd();
    });
}

void AppOpenAdController::LoadAd() {
    // Lets go of the ad held so far, which makes IsReadyToShow false until the new one has
    // arrived.
    if (_appOpenAd) DestroyAd();
    Log::Info("Loading app open ad.");
    Handle<AppOpenAdController> self(this);
    AppOpenAdNetwork::Current().Load(
        _adUnitId, [self](std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error) {
            AppOpenAdController* c = self.get();
            if (!c) return;
            if (error) {
                Log::Error("App open ad failed to load an ad with error : " + error->message);
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: App open ad load event fired with  null ad and null error.");
                return;
            }
            Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
            c->_appOpenAd = ad;
            // Past this time IsReadyToShow rejects the ad even though it is still held.
            c->_expireTime = DeviceClock::Now() + TIMEOUT;
            // The handlers capture the controller's handle and not the ad's shared_ptr: an ad that
            // owned a pointer to itself through its handlers would not be freed.
            ad->onPaid = [self](const AdValue& value) {
                if (AppOpenAdController* owner = self.get()) owner->OnPaidEvent(value);
            };
            ad->onAdDidDismissFullScreenContent = [self] {
                if (AppOpenAdController* owner = self.get())
                    owner->OnAdDidDismissFullScreenContent();
            };
            ad->onAdFailedToPresentFullScreenContent = [self](const AppOpenAdError& e) {
                if (AppOpenAdController* owner = self.get()) {
                    owner->OnAdFailedToPresentFullScreenContent(e);
                }
            };
        });
}

void AppOpenAdController::DestroyAd() {
    if (!_appOpenAd) return;
    Log::Info("Destroying app open ad.");
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

bool AppOpenAdController::IsReadyToShow() {
    GameServiceController* root = GameServiceController::instance();
    const RemoteConfigController* config = root ? root->configController() : nullptr;
    // Without a remote config, ads are enabled from the second opening on: amountOpen 1 fails the
    // test, while 2 leaves it to the ad and its expiry time.
    int startSession = config ? config->aoaStartSessionShow : 2;
    // The remote switch turns app-open ads off without a release.
    bool enabled = config ? config->isEnableAoa : true;
    return enabled && amountOpen >= startSession && _appOpenAd && DeviceClock::Now() < _expireTime;
}

bool AppOpenAdController::DoShow() {
    if (!IsReadyToShow()) {
        Log::Error("App open ad is not ready yet.");
        return false;
    }
    Log::Info("Showing app open ad.");
    // Raised before Show, so a foreground event caused by the ad itself finds it set and ShowAd
    // does not start another.
    if (AdMediationManager* manager = Manager()) manager->resumeFromAds = true;
    _appOpenAd->Show();
    return true;
}

bool AppOpenAdController::DoShow(std::function<void()> whenClosed) {
    // On false the callback is neither kept nor run, so the caller has to carry on by itself.
    if (!DoShow()) return false;
    whenClosed_ = std::move(whenClosed);
    return true;
}

void AppOpenAdController::ShowAd() {
    VelmoBridge* bridge = VelmoBridge::instance();
    AdMediationManager* manager = Manager();
    if (!bridge || !manager) return;
    // With a gap of 10 and an ad closed at time 100, a return at 109 shows nothing and one at 110
    // goes on to DoShow.
    double elapsed = Time::timeAsDouble() - static_cast<double>(bridge->lastTimeShowAd);
    if (elapsed + kClockTolerance >= static_cast<double>(manager->cappingAoaFromInter) &&
        !manager->resumeFromAds) {
        DoShow();
    }
}

void AppOpenAdController::OnAppStateChanged(AppState state) {
    Log::Info(std::string("App State changed to : ") + AppStateName(state));
    if (state == AppState::Foreground) ShowAd();
}

void AppOpenAdController::ContinueStart() {
    actionStartGame.Invoke();
    if (std::function<void()> next = std::move(whenClosed_)) {
        // Cleared before the call, because a moved-from std::function has an unspecified value and
        // because the callback may store a new one through DoShow.
        whenClosed_ = nullptr;
        next();
    }
}

void AppOpenAdController::OnAdDidDismissFullScreenContent() {
    ContinueStart();
    // The ad just shown is used up; LoadAd destroys it and requests the next.
    LoadAd();
    if (AdMediationManager* manager = Manager()) manager->resumeFromAds = false;
    // Restarts the gap that ShowAd checks, just as a closed interstitial does.
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->lastTimeShowAd = Time::time();
}

void AppOpenAdController::OnAdFailedToPresentFullScreenContent(const AppOpenAdError& e) {
    Log::Warning("App open ad failed to present: " + e.message);
    ContinueStart();
    if (AdMediationManager* manager = Manager()) manager->resumeFromAds = false;
}

void AppOpenAdController::OnPaidEvent(const AdValue& e) {
    TrackAdRevenue(e);
}

void AppOpenAdController::TrackAdRevenue(const AdValue& adValue) {
    // A value the SDK cannot tell (negative) is still an impression: it is
    // logged with the value 0, so dashboards count it, and stays out of the
    // running total, which it would spoil for good.
    const bool usable = adValue.valueMicros >= 0;
    if (!usable) {
        Log::Warning(
            "An app-open impression reported a negative value; it is logged with the value 0 "
            "and not added to the running total");
    }
    // The SDK reports millionths of a currency unit: 2500 becomes 0.0025.
    const double revenue = usable ? static_cast<double>(adValue.valueMicros) / kMicrosPerUnit : 0.0;
    const std::string& network = ServicesModule::Get().settings().appOpenNetworkName;
    std::vector<AnalyticsParameter> parameters = {
        AnalyticsParameter::Text("ad_platform", network),
        AnalyticsParameter::Text("ad_source", network),
        AnalyticsParameter::Text("ad_unit_name", kAdFormat),
        AnalyticsParameter::Text("ad_format", kAdFormat),
        AnalyticsParameter::Number("value", revenue),
        AnalyticsParameter::Text("currency", adValue.currencyCode),
    };
    AnalyticsClient& analytics = AnalyticsClient::Current();
    analytics.LogEvent("ad_impression", parameters);
    analytics.LogEvent("ad_velmo_impression", parameters);
    Log::Info("Value: " + AdRevenueCache::NumberText(revenue));
    if (!usable) return;
    if (std::optional<float> total = AdRevenueCache::Add(revenue)) {
        LogTaichiTroasAdRevenueEvent(*total, adValue.currencyCode);
    }
}

void AppOpenAdController::LogTaichiTroasAdRevenueEvent(float TaichiTroasCache,
                                                       const std::string& currencyCode) {
    // The total comes in as an argument because Add has already set the stored one back to 0.
    Log::Info("Value Log Taichi: " + AdRevenueCache::NumberText(TaichiTroasCache));
    AdRevenueCache::LogThresholdEvents(TaichiTroasCache, currencyCode);
}

}  // namespace ph
