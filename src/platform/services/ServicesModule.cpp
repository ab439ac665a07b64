/*
 * Makes the outside-service clients of an engine on demand, keeps them and drives them in the
 * input phase. An interface accessor such as ads() forwards to its local counterpart, which builds
 * the client on the first call and returns the same object afterwards. Callers such as
 * SocialAppEvents::Current arrive through Get(), which finds the module whose engine is the
 * current one. OnInput ticks just the clients that exist, and OnQuit delivers the analytics and
 * attribution journals.
 */
#include "platform/services/ServicesModule.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/services/EventJournal.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalAppOpenAdNetwork.h"
#include "platform/services/LocalAppServices.h"
#include "platform/services/LocalAttributionClient.h"
#include "platform/services/LocalConsentClient.h"
#include "platform/services/LocalMessagingClient.h"
#include "platform/services/LocalRemoteConfigClient.h"
#include "platform/services/LocalReviewClient.h"
#include "platform/services/LocalSocialAppEvents.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemConnectivity.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

// Modules in order of construction, without owning them: the constructor appends and the
// destructor erases, so an entry is valid while it is listed. A function-local static is built on
// first use, whatever the order in which other files' statics start.
std::vector<ServicesModule*>& LiveModules() {
    static std::vector<ServicesModule*> modules;
    return modules;
}

// After the UI (20), so that an ad closed by a tap reports it in the same frame.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("services", 30, [] { return std::make_unique<ServicesModule>(); });

ServiceLaunchOverrides& Overrides() {
    static ServiceLaunchOverrides overrides;
    return overrides;
}

// An empty dir is EventDirectory's way of saying that nothing should go to disk.
std::unique_ptr<EventJournal> JournalFor(const std::filesystem::path& dir, const char* name) {
    if (dir.empty()) return EventJournal::InMemory(name);
    return EventJournal::Open(dir, name);
}

// How long the desktop's store takes to answer a review request or launch.
constexpr float kReviewLatencySeconds = 0.3f;

}  // namespace

ServicesModule::ServicesModule() : engine_(Engine::Current()) {
    LiveModules().push_back(this);
}

// Without this, Current() could follow a pointer to a destroyed module.
ServicesModule::~ServicesModule() {
    std::erase(LiveModules(), this);
}

ServicesModule* ServicesModule::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto& live = LiveModules();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if ((*it)->engine_ == engine) return *it;
    }
    return nullptr;
}

ServicesModule& ServicesModule::Get() {
    if (ServicesModule* current = Current()) return *current;
    // The initialiser runs once, so the warning is logged once and later calls share the same
    // module. It is never deleted, which keeps references to its clients valid.
    static ServicesModule* detached = [] {
        Log::Warning(
            "Outside services were used with no engine running; their clients stand still");
        return new ServicesModule();  // lives to the end of the process
    }();
    return *detached;
}

// The first call loads and later calls reuse the pointer, so a failed load is not retried and its
// error is logged once per module.
const ServiceSettings& ServicesModule::settings() {
    if (!settings_) settings_ = ServiceSettings::Load();
    return *settings_;
}

std::filesystem::path ServicesModule::EventDirectory() {
    if (!PreferenceStore::HasCurrent()) return {};
    const PreferenceStore& store = PreferenceStore::Current();
    if (store.InMemory()) return {};
    return store.File().parent_path();
}

// Call it before the client concerned is first used: a SystemConnectivity already made keeps its
// mode, since the overrides are read just when it is built.
void ServicesModule::SetLaunchOverrides(ServiceLaunchOverrides overrides) {
    Overrides() = std::move(overrides);
}

const ServiceLaunchOverrides& ServicesModule::launchOverrides() {
    return Overrides();
}

LocalAppServices& ServicesModule::localApp() {
    if (!app_) {
        // The lambda looks connectivity up at each call, so the connectivity client is not made
        // here and a later SetMode shows through.
        app_ = std::make_unique<LocalAppServices>(settings().applicationIdentifier,
                                                  [this] { return connectivity().IsReachable(); });
    }
    return *app_;
}

SystemConnectivity& ServicesModule::systemConnectivity() {
    if (!connectivity_) {
        // A non-empty override replaces the setting before parsing, so an unknown override such as
        // "wifi" ends in System mode, not in the configured one.
        const std::string& name =
            Overrides().network.empty() ? settings().network : Overrides().network;
        std::optional<NetworkMode> mode = ParseNetworkMode(name);
        if (!mode) {
            Log::Warning("The network mode \"" + name +
                         "\" is not system, online or offline; the system is asked");
        }
        connectivity_ = std::make_unique<SystemConnectivity>(mode.value_or(NetworkMode::System),
                                                             settings().connectivityHost,
                                                             settings().connectivityRefreshSeconds);
    }
    return *connectivity_;
}

LocalRemoteConfigClient& ServicesModule::localRemoteConfig() {
    if (!remoteConfig_) {
        std::filesystem::path file = Overrides().remoteConfigFile.empty()
                                         ? settings().remoteConfigServerFile
                                         : Overrides().remoteConfigFile;
        // Relative paths (and the default name) are in the data directory;
        // with the store in memory and no file named, so is the server.
        std::filesystem::path dir = EventDirectory();
        // With the store in /data and no file named, this leads to
        // /data/remote-config-server.json. With the store in memory and no file named, file stays
        // empty and the client is given an empty path.
        if (file.empty() && !dir.empty()) file = "remote-config-server.json";
        if (!file.empty() && file.is_relative()) {
            // A named relative file still needs a base when dir is empty, so "rc.json" is then
            // placed under DataDirectory; an absolute path skips this step.
            file = dir.empty() ? DataDirectory::Get() / file : dir / file;
        }
        std::optional<FetchOutcome> outcome = ParseFetchOutcome(settings().remoteConfigFetch);
        if (!outcome) {
            Log::Warning("The service settings' remoteConfigFetch \"" +
                         settings().remoteConfigFetch +
                         "\" is not success, fail or throttle; fetches succeed");
        }
        remoteConfig_ = std::make_unique<LocalRemoteConfigClient>(
            file, settings().remoteConfigFetchSeconds, outcome.value_or(FetchOutcome::Success),
            settings().remoteConfigThrottleSeconds,
            [this] { return connectivity().IsReachable(); });
    }
    return *remoteConfig_;
}

LocalMessagingClient& ServicesModule::localMessaging() {
    if (!messaging_) messaging_ = std::make_unique<LocalMessagingClient>();
    return *messaging_;
}

LocalAppOpenAdNetwork& ServicesModule::localAppOpenAds() {
    if (!appOpenAds_) {
        appOpenAds_ = std::make_unique<LocalAppOpenAdNetwork>(
            settings(), [this] { return connectivity().IsReachable(); });
    }
    return *appOpenAds_;
}

LocalConsentClient& ServicesModule::localConsent() {
    if (!consent_) {
        consent_ = std::make_unique<LocalConsentClient>(settings().consentRequired,
                                                        settings().consentLatencySeconds);
    }
    return *consent_;
}

LocalAdNetwork& ServicesModule::localAds() {
    if (!ads_) {
        // Asks through localApp instead of connectivity directly, so the ads follow what the
        // application services report.
        ads_ = std::make_unique<LocalAdNetwork>(settings(),
                                                [this] { return localApp().IsNetworkReachable(); });
    }
    return *ads_;
}

LocalAnalyticsClient& ServicesModule::localAnalytics() {
    if (!analytics_) {
        analytics_ = std::make_unique<LocalAnalyticsClient>(
            JournalFor(EventDirectory(), "analytics"),
            DependencyStatusFromName(settings().analyticsDependencyStatus),
            settings().analyticsDependencySeconds);
    }
    return *analytics_;
}

LocalAttributionClient& ServicesModule::localAttribution() {
    if (!attribution_) {
        attribution_ = std::make_unique<LocalAttributionClient>(
            JournalFor(EventDirectory(), "attribution"), settings().attributionAppId,
            settings().attributionDevKey);
    }
    return *attribution_;
}

LocalSocialAppEvents& ServicesModule::localSocial() {
    if (!social_) {
        social_ = std::make_unique<LocalSocialAppEvents>(settings().socialAppId,
                                                         settings().socialInitDelaySeconds);
    }
    return *social_;
}

LocalReviewClient& ServicesModule::localReview() {
    if (!review_) review_ = std::make_unique<LocalReviewClient>(kReviewLatencySeconds);
    return *review_;
}

// The interface accessors hand out the same objects as the local ones, so a change made through a
// local handle is seen by the game's callers.
AdNetwork& ServicesModule::ads() {
    return localAds();
}
AnalyticsClient& ServicesModule::analytics() {
    return localAnalytics();
}
AttributionClient& ServicesModule::attribution() {
    return localAttribution();
}
SocialAppEvents& ServicesModule::social() {
    return localSocial();
}
AppServices& ServicesModule::app() {
    return localApp();
}
RemoteConfigClient& ServicesModule::remoteConfig() {
    return localRemoteConfig();
}
MessagingClient& ServicesModule::messaging() {
    return localMessaging();
}
AppOpenAdNetwork& ServicesModule::appOpenAds() {
    return localAppOpenAds();
}
ConsentClient& ServicesModule::consent() {
    return localConsent();
}
Connectivity& ServicesModule::connectivity() {
    return systemConnectivity();
}
ReviewClient& ServicesModule::review() {
    return localReview();
}

// The null checks keep a frame from creating clients nobody asked for. The order matters for a
// client made inside a callback: one made during ads_->Tick() gets its first tick in this same
// frame if it is listed further down, while one listed further up waits for the next frame.
void ServicesModule::OnInput(Engine&) {
    if (ads_) ads_->Tick();
    if (social_) social_->Tick();
    if (analytics_) analytics_->Tick();
    if (attribution_) attribution_->Tick();
    if (connectivity_) connectivity_->Tick();
    if (remoteConfig_) remoteConfig_->Tick();
    if (messaging_) messaging_->Tick();
    if (appOpenAds_) appOpenAds_->Tick();
    if (consent_) consent_->Tick();
    if (review_) review_->Tick();
}

// Tests the members instead of calling the accessors, so quitting does not create a journal just
// to deliver it.
void ServicesModule::OnQuit(Engine&) {
    if (analytics_) analytics_->journal().Deliver();
    if (attribution_) attribution_->journal().Deliver();
}

}  // namespace ph
