#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// One hint of a scene's tutorial: the overlay shown while the tutorial is at
// `stepEnable`, and what runs when that step is entered. A config without an
// overlay keeps the scene's tutorial alive at its step without showing
// anything (a step that code moves on from).
struct TutorialStepConfig {
    Handle<SceneObject> goStep;  // may be absent
    CallbackList actionStart;
    int stepEnable = 0;

    // The overlay is shown exactly at `stepEnable`; entering it runs actionStart.
    void CheckStep(int _step) const;
};

}  // namespace ph
