#pragma once

#include "platform/assets/AssetRef.h"
#include "platform/scene/Component.h"
#include "services/config/GameConfigScriptable.h"

namespace ph {

// The service root, in the template "GameService": loaded once per launch on
// first use of instance() (or placed in the first scene), kept across every
// scene load. When it first starts it runs the start-up sequence, in order:
// vertical sync off and 60 frames a second, the launch count
// (UserData::userSession + 1, the only place that counts launches), then the
// haptics (Vibration::Init).
//
// The template also carries the other long-lived service components (the ad
// bridge, the ad mediation manager, the main-thread dispatcher and the social
// app-events controller), so they exist from the first scene on.
class GameServiceController : public Component {
  public:
    static constexpr const char* kResourcePath = "GameService";

    // The root; when none exists yet it copies the template "GameService"
    // and takes its controller. Null (with an error) when that fails.
    static GameServiceController* instance();

    AssetRef<GameConfigScriptable> gameConfig;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace ph
