// The level's answer to the result shade (CanvasFadeShadow): the camera
// zooms onto the current level's zoom target (its configured target, else
// its first character) and, when the level names none, onto the main target
// its screen was given. Registered with the shade's focus at start-up, so
// the popup motion kit need not know the level.

#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "ui_anim/CameraZoomFocus.h"

namespace ph {
namespace {

SceneObject* LevelZoomTarget() {
    LevelController* level = LevelController::instance.get();
    return level ? level->GetCameraZoomTarget() : nullptr;
}

SceneObject* ScreenZoomTarget() {
    LevelScreen* screen = LevelScreen::Current();
    return screen ? screen->targetCameraTransform.get() : nullptr;
}

[[maybe_unused]] const bool kRegistered = [] {
    CameraZoomFocus::SetFinders(LevelZoomTarget, ScreenZoomTarget);
    return true;
}();

}  // namespace
}  // namespace ph
