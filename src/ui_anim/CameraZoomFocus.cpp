/*
 * Keeps two finder callbacks and asks them anew on each Find, level first, so no scene object
 * pointer is stored between calls.
 */
#include "ui_anim/CameraZoomFocus.h"

namespace ph {

CameraZoomFocus::Finders& CameraZoomFocus::Registered() {
    static Finders finders;
    return finders;
}

void CameraZoomFocus::SetFinders(Finder levelTarget, Finder screenTarget) {
    Registered() = {std::move(levelTarget), std::move(screenTarget)};
}

SceneObject* CameraZoomFocus::Find() {
    const Finders& finders = Registered();
    for (const Finder* finder : {&finders.level, &finders.screen}) {
        // Both are empty until SetFinders runs, and calling an empty std::function throws.
        if (!*finder) continue;
        if (SceneObject* focus = (*finder)()) return focus;
    }
    return nullptr;
}

}  // namespace ph
