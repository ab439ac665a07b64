#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/EngineModule.h"

namespace ph {

class AdNetwork;
class AnalyticsClient;
class AppOpenAdNetwork;
class AppServices;
class AttributionClient;
class ConsentClient;
class Connectivity;
class LocalAdNetwork;
class LocalAnalyticsClient;
class LocalAppOpenAdNetwork;
class LocalAppServices;
class LocalAttributionClient;
class LocalConsentClient;
class LocalMessagingClient;
class LocalRemoteConfigClient;
class LocalSocialAppEvents;
class MessagingClient;
class RemoteConfigClient;
class LocalReviewClient;
class ReviewClient;
class ServiceSettings;
class SocialAppEvents;
class SystemConnectivity;

// What the command line says over the service settings (`--network`,
// `--remote-config`); tests set them too.
struct ServiceLaunchOverrides {
    std::string network;           // "system", "online", "offline"; empty: the settings'
    std::string remoteConfigFile;  // the local remote-config server file; empty: the settings'
};

// The outside-service clients of one engine: ad network, analytics,
// attribution, social app events, the application services, remote
// configuration, messaging, app-open ads, consent, connectivity and the store
// review. Each is made on first use from the service settings
// ("services/ServiceSettings"), so an engine that never asks for one has none. In the input phase,
// right after the UI, the module brings every client up to the frame's time: their callbacks (an ad
// that loaded, a dependency check that ended) run there, on the main thread.
//
// The analytics and attribution clients keep their event files beside the
// player's preference store (the data directory); when the store lives in
// memory (tests, tools) their events do too.
class ServicesModule : public EngineModule {
  public:
    ServicesModule();
    ~ServicesModule() override;

    // The module of the running engine, or null.
    static ServicesModule* Current();
    // The running engine's module; with no engine running, a detached one
    // whose clients work but are never brought forward in time.
    static ServicesModule& Get();

    const ServiceSettings& settings();

    // Applies to the clients made from now on.
    static void SetLaunchOverrides(ServiceLaunchOverrides overrides);
    static const ServiceLaunchOverrides& launchOverrides();

    AdNetwork& ads();
    AnalyticsClient& analytics();
    AttributionClient& attribution();
    SocialAppEvents& social();
    AppServices& app();
    RemoteConfigClient& remoteConfig();
    MessagingClient& messaging();
    AppOpenAdNetwork& appOpenAds();
    ConsentClient& consent();
    Connectivity& connectivity();
    ReviewClient& review();

    // The local implementations (the automation driver's and tests' handles).
    LocalAdNetwork& localAds();
    LocalAnalyticsClient& localAnalytics();
    LocalAttributionClient& localAttribution();
    LocalSocialAppEvents& localSocial();
    LocalAppServices& localApp();
    LocalRemoteConfigClient& localRemoteConfig();
    LocalMessagingClient& localMessaging();
    LocalAppOpenAdNetwork& localAppOpenAds();
    LocalConsentClient& localConsent();
    SystemConnectivity& systemConnectivity();
    LocalReviewClient& localReview();

    void OnInput(Engine& engine) override;
    void OnQuit(Engine& engine) override;

  private:
    // Where the event files go; empty to keep them in memory.
    static std::filesystem::path EventDirectory();

    Engine* engine_ = nullptr;
    std::shared_ptr<const ServiceSettings> settings_;
    std::unique_ptr<LocalAppServices> app_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalAnalyticsClient> analytics_;
    std::unique_ptr<LocalAttributionClient> attribution_;
    std::unique_ptr<LocalSocialAppEvents> social_;
    std::unique_ptr<LocalRemoteConfigClient> remoteConfig_;
    std::unique_ptr<LocalMessagingClient> messaging_;
    std::unique_ptr<LocalAppOpenAdNetwork> appOpenAds_;
    std::unique_ptr<LocalConsentClient> consent_;
    std::unique_ptr<SystemConnectivity> connectivity_;
    std::unique_ptr<LocalReviewClient> review_;
};

}  // namespace ph
