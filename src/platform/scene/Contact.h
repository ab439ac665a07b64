#pragma once

#include "platform/core/Vec2.h"

namespace ph {

class SceneObject;
class Collider;
class RigidBody;

// What a trigger or collision entry tells the components it reaches: the other
// side of the contact. Entries are gathered during a physics step and delivered
// after it, to the components on the touched collider's own object and on its
// body's object. Pointers are valid for the duration of the call only (keep a
// Handle to hold on to one).
struct Contact {
    Collider* otherCollider = nullptr;
    RigidBody* otherBody = nullptr;      // null when the other collider is static
    SceneObject* otherObject = nullptr;  // the other body's object (or the collider's when static)
    Collider* ownCollider = nullptr;     // which of our colliders was touched
    Vec2 point{};                        // a world contact point (collisions only)
    Vec2 normal{};                       // from us towards the other (collisions only)
    Vec2 relativeVelocity{};             // the other's velocity minus ours there (collisions only)
};

}  // namespace ph
