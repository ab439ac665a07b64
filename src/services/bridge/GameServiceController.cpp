/*
 * Finds or creates the one service root and runs the launch sequence on it. The recorded handle
 * links the steps: instance() fills it from the template when it is empty, OnCreate fills it for a
 * root placed in a scene and removes any other, and OnStart works only for the root it names.
 */
#include "services/bridge/GameServiceController.h"

#include "foundation/progress/UserData.h"
#include "foundation/sound/Vibration.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AppServices.h"
#include "services/ads/AppOpenAdController.h"
#include "services/config/RemoteConfigController.h"

namespace ph {
namespace {

Handle<GameServiceController>& Recorded() {
    static Handle<GameServiceController> root;
    return root;
}

constexpr int kTargetFrameRate = 60;

}  // namespace

PH_REGISTER_COMPONENT(GameServiceController) {
    type.Field("gameConfig", &GameServiceController::gameConfig);
    type.Field("appOpenAd", &GameServiceController::appOpenAd);
    type.Operation("InitAd", &GameServiceController::InitAd);
}

// Defined here, where RemoteConfigController is a complete type; the header only declares it, and
// the unique_ptr member needs the full type to delete it.
GameServiceController::GameServiceController() = default;
GameServiceController::~GameServiceController() = default;

GameServiceController* GameServiceController::instance() {
    if (GameServiceController* root = Recorded().get()) return root;
    SceneObject* copy = SceneObject::Instantiate(kResourcePath);
    GameServiceController* root = copy ? copy->GetComponent<GameServiceController>() : nullptr;
    // Reached both when the template gives no object and when the object lacks the controller. The
    // useless copy is destroyed and nothing is recorded, so the next call tries again.
    if (!root) {
        Log::Error(std::string("The service root cannot be made from \"") + kResourcePath + "\"");
        if (copy) SceneObject::Destroy(copy);
        return nullptr;
    }
    // Recording here makes the next instance() call return this root even if its OnCreate has not
    // run yet; OnCreate accepts a root that is already recorded as itself.
    Recorded() = root;
    return root;
}

void GameServiceController::OnCreate() {
    SceneObject* top = object();
    while (top->parent()) top = top->parent();
    if (Recorded() && Recorded().get() != this) {
        // Every scene that can be entered first carries the service root; a
        // second copy goes whole, before its ads or analytics start.
        SceneObject::Destroy(top);
        return;
    }
    Recorded() = this;
    // The whole tree survives scene loads with its root.
    SceneObject::KeepAcrossLoads(top);
}

void GameServiceController::OnStart() {
    // A second root (the template placed twice) must not count the launch again.
    if (Recorded().get() != this) return;
    AppServices& app = AppServices::Current();
    app.SetVSyncCount(0);
    app.SetTargetFrameRate(kTargetFrameRate);
    UserData::userSession(UserData::userSession() + 1);
    // A missing configuration does not stop the launch: configController() stays null, while the
    // haptics and the app-open ad still start.
    if (GameConfigScriptable* config = gameConfig.get()) {
        configController_ = std::make_unique<RemoteConfigController>(config->remoteConfig);
    } else {
        Log::Error("The service root has no game service configuration; no remote configuration");
    }
    Vibration::Init();
    InitAd();
}

void GameServiceController::InitAd() {
    if (AppOpenAdController* ad = appOpenAd.get()) ad->Init();
}

}  // namespace ph
