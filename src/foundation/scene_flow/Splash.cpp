/*
 * Schedules LoadSceneLoading by name when the component starts; that call requests the loading
 * scene after the delay, and no load begins earlier.
 */
#include "foundation/scene_flow/Splash.h"

#include "foundation/scene_flow/SceneType.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(Splash) {
    type.Operation("LoadSceneLoading", &Splash::LoadSceneLoading);
}

void Splash::OnStart() {
    ScheduleCall("LoadSceneLoading", kDelaySeconds);
}

void Splash::LoadSceneLoading() {
    SceneManager::Get().LoadScene(SceneType::loading);
}

}  // namespace ph
