#include "foundation/scene_flow/LoadingScene.h"

#include "foundation/scene_flow/SceneType.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(LoadingScene) {}

void LoadingScene::OnCreate() {
    instance = this;
    SceneManager::Get().LoadScene(SceneType::home);
}

void LoadingScene::OnDestroy(bool) {
    if (instance == this) instance = nullptr;
}

}  // namespace ph
