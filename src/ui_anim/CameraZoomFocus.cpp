#include "ui_anim/CameraZoomFocus.h"

namespace ph {

SceneObject* CameraZoomFocus::Find() {
    for (const Finder* finder : {&levelTarget, &screenTarget}) {
        if (!*finder) continue;
        if (SceneObject* focus = (*finder)()) return focus;
    }
    return nullptr;
}

}  // namespace ph
