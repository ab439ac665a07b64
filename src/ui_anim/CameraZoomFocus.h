#pragma once

#include <functional>

#include "platform/scene/SceneObject.h"

namespace ph {

// Where the result shade zooms the camera to: the level's zoom target (its
// configured target, else its first target character) and, when the level
// names none, the level screen's camera target. The level and its screen
// give their answers as functions while they exist; either may be unset.
class CameraZoomFocus {
  public:
    using Finder = std::function<SceneObject*()>;

    static inline Finder levelTarget;
    static inline Finder screenTarget;

    // The focus, or null when neither gives one.
    static SceneObject* Find();
};

}  // namespace ph
