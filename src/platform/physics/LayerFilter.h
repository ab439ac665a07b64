#pragma once

#include <box2d/b2_world_callbacks.h>

#include "platform/physics/CollisionMatrix.h"

namespace ph {

// Decides, for the physics step, whether two colliders may touch: by the
// layers of their objects and the collision matrix. (Box2D's own filter bits
// have room for 16 layers only; the project has 32.)
class LayerFilter : public b2ContactFilter {
  public:
    explicit LayerFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    const CollisionMatrix& matrix_;
};

}  // namespace ph
