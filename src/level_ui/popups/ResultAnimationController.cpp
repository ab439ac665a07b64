/*
 * Forwards an animation event to the current level's result check, and logs a warning when no
 * level exists.
 */
#include "level_ui/popups/ResultAnimationController.h"

#include "level/state/LevelController.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(ResultAnimationController) {
    // Registered by name so that authored data can call it; the string must match the one used
    // there.
    type.Operation("CheckResult", &ResultAnimationController::CheckResult);
}

void ResultAnimationController::CheckResult() {
    if (LevelController* level = LevelController::instance.get()) {
        level->CheckResultState();
    } else {
        Log::Warning("ResultAnimationController: no level to check the result of");
    }
}

}  // namespace ph
