/*
 * Registers itself as the scene's instance and requests the home scene in the same call, without
 * waiting for OnStart.
 */
#include "foundation/scene_flow/LoadingScene.h"

#include "foundation/scene_flow/SceneType.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(LoadingScene) {}

void LoadingScene::OnCreate() {
    instance.Register(this);
    SceneManager::Get().LoadScene(SceneType::home);
}

void LoadingScene::OnDestroy(bool) {
    instance.Release(this);
}

}  // namespace ph
