// The automation driver's "remote_config" command: what the remote
// configuration has applied in this launch (docs/automation.md).

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationRegistry.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/RemoteConfigController.h"

namespace ph {
namespace {

// Reads the live objects at the moment of the command, so an answer taken before the first pass
// shows start values with "applied" at 0. Without a controller it sets `error` and returns false,
// leaving `answer` untouched.
bool RemoteConfig(const nlohmann::json&, nlohmann::json& answer, std::string& error) {
    GameServiceController* root = GameServiceController::instance();
    const RemoteConfigController* config = root ? root->configController() : nullptr;
    if (!config) {
        error = "the service root has not started its remote configuration";
        return false;
    }
    answer["applied"] = config->appliedCount();
    answer["isEnableCheckInternet"] = config->isEnableCheckInternet;
    answer["isEnableHalloween"] = config->isEnableHalloween;
    answer["interTimestep"] = config->remoteConfigData.interTimestep;
    answer["isEnableAoa"] = config->isEnableAoa;
    answer["aoaStartSessionShow"] = config->aoaStartSessionShow;
    VelmoBridge* bridge = VelmoBridge::instance();
    // The capping is held by the ad manager and not by the controller. A missing bridge or manager
    // gives a JSON null, which a driver can tell from a real number.
    AdMediationManager* manager = bridge ? bridge->mediationManager.get() : nullptr;
    answer["cappingAoaFromInter"] =
        manager ? nlohmann::json(manager->cappingAoaFromInter) : nlohmann::json(nullptr);
    return true;
}

// Initializing this constant is what registers the command; its value is not read, hence the
// attribute.
[[maybe_unused]] const bool kRegistered =
    AutomationRegistry::AddCommand("remote_config", RemoteConfig);

}  // namespace
}  // namespace ph
