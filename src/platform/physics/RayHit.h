#pragma once

#include "platform/core/Vec2.h"

namespace ph {

class Collider;
class RigidBody;
class SceneObject;

// One collider hit by a ray. The pointers stay valid until the end of the
// frame (destruction is deferred); keep a Handle to hold on to them longer.
struct RayHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;      // the body the collider moves with; null when static
    SceneObject* object = nullptr;  // the collider's own object
    Vec2 point{};                   // where the ray meets the collider, in world units
    Vec2 normal{};          // the surface normal there (against the ray when it starts inside)
    float distance = 0.0f;  // from the ray's origin; 0 when it starts inside
};

}  // namespace ph
