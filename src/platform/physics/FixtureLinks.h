#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace ph {

class Collider;
class RigidBody;

// Box2D fixtures carry their Collider, and bodies their RigidBody (null for
// the static bodies that hold colliders without a body of their own).
inline Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
inline RigidBody* RigidBodyOf(b2Body* body) {
    return reinterpret_cast<RigidBody*>(body->GetUserData().pointer);
}

}  // namespace ph
