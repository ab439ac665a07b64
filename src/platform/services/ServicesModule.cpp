#include "platform/services/ServicesModule.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/EventJournal.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalAppServices.h"
#include "platform/services/LocalAttributionClient.h"
#include "platform/services/LocalSocialAppEvents.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

std::vector<ServicesModule*>& LiveModules() {
    static std::vector<ServicesModule*> modules;
    return modules;
}

// After the UI (20), so that an ad closed by a tap reports it in the same frame.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("services", 30, [] { return std::make_unique<ServicesModule>(); });

std::unique_ptr<EventJournal> JournalFor(const std::filesystem::path& dir, const char* name) {
    if (dir.empty()) return EventJournal::InMemory(name);
    return EventJournal::Open(dir, name);
}

}  // namespace

ServicesModule::ServicesModule() : engine_(Engine::Current()) {
    LiveModules().push_back(this);
}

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
    static ServicesModule* detached = [] {
        Log::Warning(
            "Outside services were used with no engine running; their clients stand still");
        return new ServicesModule();  // lives to the end of the process
    }();
    return *detached;
}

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

LocalAppServices& ServicesModule::localApp() {
    if (!app_) {
        app_ = std::make_unique<LocalAppServices>(settings().applicationIdentifier,
                                                  settings().networkReachable);
    }
    return *app_;
}

LocalAdNetwork& ServicesModule::localAds() {
    if (!ads_) {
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

void ServicesModule::OnInput(Engine&) {
    if (ads_) ads_->Tick();
    if (social_) social_->Tick();
    if (analytics_) analytics_->Tick();
    if (attribution_) attribution_->Tick();
}

void ServicesModule::OnQuit(Engine&) {
    if (analytics_) analytics_->journal().Deliver();
    if (attribution_) attribution_->journal().Deliver();
}

}  // namespace ph
