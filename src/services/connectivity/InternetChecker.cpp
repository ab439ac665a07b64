/*
 * Tests the connection once per scene start and opens the first child if there is none. The retry
 * works by loading the scene again, which runs the same test on a fresh component.
 */
#include "services/connectivity/InternetChecker.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AppServices.h"
#include "services/bridge/GameServiceController.h"
#include "services/config/RemoteConfigController.h"

namespace ph {

PH_REGISTER_COMPONENT(InternetChecker) {
    type.Operation("OnTryAgain", &InternetChecker::OnTryAgain);
}

void InternetChecker::OnStart() {
    GameServiceController* root = GameServiceController::instance();
    const RemoteConfigController* config = root ? root->configController() : nullptr;
    // A switch applied after this point takes effect only at the next scene load.
    if (!config || !config->isEnableCheckInternet) return;
    if (AppServices::Current().IsNetworkReachable()) return;
    if (object()->childCount() > 0) object()->GetChild(0)->SetActive(true);
}

void InternetChecker::OnTryAgain() {
    SceneManager& scenes = SceneManager::Get();
    scenes.LoadScene(scenes.activeBuildIndex());
}

}  // namespace ph
