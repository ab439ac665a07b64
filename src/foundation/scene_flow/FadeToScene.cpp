/*
 * Changes scene by passing the load to FadeController as the action of its FadeIn, so the load
 * waits for the full cover. In a scene without a controller the load runs at once.
 */
#include "foundation/scene_flow/FadeToScene.h"

#include "foundation/scene_flow/FadeController.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(FadeToScene) {
    type.Field("sceneIndex", &FadeToScene::sceneIndex);
    type.Field("fadeOutOnStart", &FadeToScene::fadeOutOnStart);
    type.Operation("Open", &FadeToScene::Open);
    type.Operation("OpenScene", &FadeToScene::OpenScene);
}

void FadeToScene::OnStart() {
    if (fadeOutOnStart && FadeController::Instance) FadeController::Instance->FadeOut();
}

void FadeToScene::Open() {
    OpenScene(sceneIndex);
}

void FadeToScene::OpenScene(int buildIndex) {
    // The index is captured by value because FadeIn runs this after OpenScene has returned.
    auto load = [buildIndex] { SceneManager::Get().LoadScene(buildIndex); };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(load);
    } else {
        load();
    }
}

}  // namespace ph
