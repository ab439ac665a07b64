#pragma once

#include <functional>

#include "platform/scene/SceneObject.h"

namespace ph {

// Where the result shade zooms the camera to: the level's zoom target (its
// configured target, else its first target character) and, when the level
// names none, the level screen's camera target. The level registers both
// finders at start-up (level/state/LevelCameraFocus.cpp); either may answer
// null, for instance while no level is being played.
class CameraZoomFocus {
  public:
    using Finder = std::function<SceneObject*()>;

    static void SetFinders(Finder levelTarget, Finder screenTarget);

    // The focus, or null when neither gives one.
    static SceneObject* Find();

  private:
    struct Finders {
        Finder level;
        Finder screen;
    };
    // Built on first use, so a finder registered by a static initialiser of
    // another file is never overwritten by this one's.
    static Finders& Registered();
};

}  // namespace ph
