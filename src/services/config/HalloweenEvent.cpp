#include "services/config/HalloweenEvent.h"

#include "services/bridge/GameServiceController.h"
#include "services/config/RemoteConfigData.h"

namespace ph {

bool HalloweenEvent::IsEnabled() {
    const GameServiceController* root = GameServiceController::instance();
    if (!root || !root->gameConfig) return RemoteConfigData{}.isEnableHalloween;
    return root->gameConfig->remoteConfig.isEnableHalloween;
}

}  // namespace ph
