/*
 * Answers whether the seasonal event is on by asking the most current source that exists: the
 * running remote configuration, then the configuration asset, then the default of a fresh record.
 */
#include "services/config/HalloweenEvent.h"

#include "services/bridge/GameServiceController.h"
#include "services/config/RemoteConfigController.h"
#include "services/config/RemoteConfigData.h"

namespace ph {

bool HalloweenEvent::IsEnabled() {
    const GameServiceController* root = GameServiceController::instance();
    // With no service root there is no asset to ask either.
    if (!root) return RemoteConfigData{}.isEnableHalloween;
    if (const RemoteConfigController* remote = root->configController()) {
        return remote->isEnableHalloween;
    }
    // Before the service root has started: the configuration asset's start value.
    if (root->gameConfig) return root->gameConfig->remoteConfig.isEnableHalloween;
    return RemoteConfigData{}.isEnableHalloween;
}

}  // namespace ph
