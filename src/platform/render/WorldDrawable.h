#pragma once

#include "platform/render/Affine.h"

namespace ph {

class Painter;

// Something drawn in the world by the cameras (sprite renderers, and later
// skeletons). The frame renderer finds these among the components of active
// objects, sorts them by sorting order (then farther z first, then hierarchy
// order) and calls Draw with the painter in world space.
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    virtual int drawSortingOrder() const = 0;
    // `world` places the object's local space in the world.
    virtual void DrawWorld(Painter& painter, const Affine& world) = 0;
};

}  // namespace ph
