#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Vec2.h"
#include "platform/render/Rect.h"

namespace ph {

class SceneObject;

// How the automation driver names objects and finds where they are on the
// screen.
//
// A name is a plain object name or a path "A/B/C" from a root. A plain name
// finds the first match in hierarchy order (the active scene, then the
// objects kept across loads); when several objects share it, the first one
// that is active in the hierarchy is taken before any inactive one. Objects
// being destroyed are never found.
class ObjectLocator {
  public:
    static SceneObject* Find(std::string_view nameOrPath);
    // Whether an object of that name (or the object at that path) is active
    // in the hierarchy now.
    static bool IsActive(std::string_view nameOrPath);

    // Where a tap on the object lands, in screen coordinates (design pixels
    // from the lower-left): the centre of a UI object's rectangle; for a
    // world object the centre of its colliders' bounds when it has colliders,
    // else its position, projected by the main camera.
    static Vec2 ScreenPoint(const SceneObject& object);
    // A world point projected by the main camera (the point itself without one).
    static Vec2 WorldToScreen(Vec2 world);
    // The world bounds of the colliders on the object itself; empty without any.
    static std::optional<Rect> ColliderBounds(const SceneObject& object);
};

}  // namespace ph
