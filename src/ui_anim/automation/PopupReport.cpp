/*
 * Adds a "popups" entry to the automation state and builds it by walking the loaded scenes each
 * time the contributor is called.
 */
#include "ui_anim/automation/PopupReport.h"

#include "platform/automation/AutomationRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {
namespace {
// Exists for the side effect of its initialiser, which registers the contributor during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool kRegistered = AutomationRegistry::AddStateContributor(
    "popups", [](nlohmann::json& state) { state["popups"] = PopupReport::ActivePopupNames(); });
}  // namespace

std::vector<std::string> PopupReport::ActivePopupNames() {
    std::vector<std::string> names;
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        for (AnimationPopup* popup : scene->FindComponents<AnimationPopup>(false)) {
            // A popup already marked destroyed is left out even if the search still returns it.
            if (!popup->isDestroyed()) names.push_back(popup->object()->name());
        }
    }
    return names;
}

}  // namespace ph
