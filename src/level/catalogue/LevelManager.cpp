/*
 * Chooses a template name, from the pending special map if there is one and otherwise from the
 * catalogue, and instantiates it under "maps/". OnCreate reads the level number that the first
 * OnEnable's load then depends on.
 */
#include "level/catalogue/LevelManager.h"

#include "foundation/progress/UserData.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(LevelManager) {
    type.Field("levelConfigs", &LevelManager::levelConfigs);
    type.Field("currentLevel", &LevelManager::currentLevel);
    type.Operation("LoadLevel", &LevelManager::LoadLevel);
}

void LevelManager::OnCreate() {
    currentLevel = UserData::level();
}

void LevelManager::OnEnable() {
    if (loaded_) return;
    loaded_ = true;
    LoadLevel();
}

void LevelManager::LoadLevel() {
    std::string name;
    if (specialMapName.empty()) {
        if (!levelConfigs) {
            Log::Error("LevelManager: no level catalogue is set");
            return;
        }
        // Level 1 asks the catalogue for index 0.
        name = levelConfigs->GetCurrentLevelTemplateName(currentLevel - 1);
    } else {
        name = specialMapName;
        // The string is shared with SceneHandoff, so it is cleared even if the instantiation below
        // fails.
        specialMapName.clear();
    }
    if (name.empty()) return;
    level_ = SceneObject::Instantiate("maps/" + name);
    if (!level_) Log::Error("LevelManager: level \"maps/" + name + "\" could not be created");
}

}  // namespace ph
