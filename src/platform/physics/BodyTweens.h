#pragma once

#include "platform/core/Vec2.h"
#include "platform/tween/Tween.h"

namespace ph {

class RigidBody;

// Tweens that drive a physics body by body moves (RigidBody::MoveTo) rather
// than by moving its object, so what rests on the body is carried along
// instead of being passed through. The body is the tween's target: killing
// its tweens stops the move, and a destroyed body ends it silently.
//
// The tween sets where the body should be; the body gets there in the physics
// step of the next frame. So the body starts moving one step after the tween
// starts and arrives one step after it completes: the move itself lasts the
// tween's duration.
class BodyTweens {
  public:
    // To a world position (x and y), over `duration` seconds.
    static Tween Move(RigidBody* body, Vec2 worldTarget, float duration);
};

}  // namespace ph
