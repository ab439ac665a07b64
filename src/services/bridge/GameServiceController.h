#pragma once

#include <memory>

#include "platform/assets/AssetRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/config/GameConfigScriptable.h"

namespace ph {

class AppOpenAdController;
class RemoteConfigController;

// The service root, in the template "GameService": loaded once per launch on
// first use of instance() (or placed in the first scene), kept across every
// scene load. When it first starts it runs the start-up sequence, in order:
// vertical sync off and 60 frames a second, the launch count
// (UserData::userSession + 1, the only place that counts launches), the
// remote configuration (a new RemoteConfigController over
// gameConfig.remoteConfig, which starts fetching at once), the haptics
// (Vibration::Init) and the app-open ad (appOpenAd->Init()).
//
// The template also carries the other long-lived service components (the ad
// bridge, the ad mediation manager, the main-thread dispatcher, the social
// app-events controller and the app-open ad), so they exist from the first
// scene on.
class GameServiceController : public Component {
  public:
    static constexpr const char* kResourcePath = "GameService";

    // The root; when none exists yet it copies the template "GameService"
    // and takes its controller. Null (with an error) when that fails.
    static GameServiceController* instance();

    AssetRef<GameConfigScriptable> gameConfig;
    Handle<AppOpenAdController> appOpenAd;

    // The launch's remote configuration; null until the root has started.
    RemoteConfigController* configController() const { return configController_.get(); }

    // Runs the app-open ad's Init again (for a button wired in an asset).
    void InitAd();

    GameServiceController();
    ~GameServiceController() override;

    void OnCreate() override;
    void OnStart() override;

  private:
    std::unique_ptr<RemoteConfigController> configController_;
};

}  // namespace ph
