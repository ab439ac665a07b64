#pragma once

#include <filesystem>
#include <memory>

#include "platform/app/EngineModule.h"

namespace ph {

class AdNetwork;
class AnalyticsClient;
class AppServices;
class AttributionClient;
class LocalAdNetwork;
class LocalAnalyticsClient;
class LocalAppServices;
class LocalAttributionClient;
class LocalSocialAppEvents;
class ServiceSettings;
class SocialAppEvents;

// The outside-service clients of one engine: ad network, analytics,
// attribution, social app events and the application services. Each is made
// on first use from the service settings ("services/ServiceSettings"), so an
// engine that never asks for one has none. In the input phase, right after
// the UI, the module brings every client up to the frame's time: their
// callbacks (an ad that loaded, a dependency check that ended) run there, on
// the main thread.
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

    AdNetwork& ads();
    AnalyticsClient& analytics();
    AttributionClient& attribution();
    SocialAppEvents& social();
    AppServices& app();

    // The local implementations (the automation driver's and tests' handles).
    LocalAdNetwork& localAds();
    LocalAnalyticsClient& localAnalytics();
    LocalAttributionClient& localAttribution();
    LocalSocialAppEvents& localSocial();
    LocalAppServices& localApp();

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
};

}  // namespace ph
