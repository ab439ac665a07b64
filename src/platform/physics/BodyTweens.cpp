/*
 * Builds a tween that reads the body's position and passes each new value to MoveTo; a null body
 * gives an empty Tween.
 */
#include "platform/physics/BodyTweens.h"

#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

namespace ph {

Tween BodyTweens::Move(RigidBody* body, Vec2 worldTarget, float duration) {
    if (!body) return Tween{};
    return Tweens::Vec2Value(
        body, [body] { return body->position(); }, [body](Vec2 p) { body->MoveTo(p); }, worldTarget,
        duration);
}

}  // namespace ph
