/*
 * Adds a snapshot of the running level to the automation state. A contributor registered during
 * static initialisation calls Current when the play scene is active, and each call reads the live
 * objects anew.
 */
#include "level/automation/LevelReport.h"

#include <nlohmann/json.hpp>

#include "foundation/scene_flow/SceneType.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/automation/AutomationRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {
// Nothing reads this constant; it exists so that its initialiser performs the registration.
[[maybe_unused]] const bool kRegistered =
    AutomationRegistry::AddStateContributor("level", [](nlohmann::json& state) {
        if (SceneManager::Get().activeBuildIndex() == SceneType::play) {
            state["level"] = LevelReport::Current();
        }
    });
}  // namespace

nlohmann::json LevelReport::Current() {
    const LevelController* level = LevelController::instance.get();
    // The returned nullptr becomes a JSON null, so the key stays present without a level. A
    // controller already marked destroyed counts as none.
    if (!level || level->isDestroyed()) return nullptr;
    nlohmann::json out = {
        {"name", level->object()->name()},
        {"nodeTotalMax", level->nodeTotalMax},
        {"nodeTotalWin", level->nodeTotalWin},
        {"targetTotalMax", level->targetTotalMax},
        {"targetTotalWin", level->targetTotalWin},
        {"nodeTotal", level->nodeTotal},
        {"nodeInitTotal", level->nodeInitTotal},
        {"targetTotal", level->targetTotal},
        {"targetInitTotal", level->targetInitTotal},
        {"nodeLostTotal", level->nodeLostTotal},
        {"targetLostTotal", level->targetLostTotal},
        {"isStoryLevel", level->isStoryLevel},
        {"hasRoomTargetCollect", level->hasRoomTargetCollect},
        {"isExecutedActionWin", level->isExecutedActionWin},
        {"isExecutedActionLose", level->isExecutedActionLose},
    };
    const LevelScreen* ui = LevelScreen::Current();
    // Null means no live screen, which keeps that case distinct from false, a level not lost. Both
    // branches are wrapped so that they share the json type.
    out["isLose"] = ui && !ui->isDestroyed() ? nlohmann::json(ui->isLose) : nlohmann::json(nullptr);
    return out;
}

}  // namespace ph
