/*
 * Identifies what a tween animates and tells whether it still exists. alive() reads the life token
 * first and follows the object or component pointer only while the token says it is alive.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ph {

TweenTarget::TweenTarget(const SceneObject* object)
    : id_(object), life_(object ? object->lifeToken() : nullptr), object_(object) {}

TweenTarget::TweenTarget(const Component* component)
    : id_(component), life_(component ? component->lifeToken() : nullptr), component_(component) {}

bool TweenTarget::alive() const {
    // Plain targets have no token and always count as alive.
    if (!life_) return true;
    if (!life_->alive) return false;
    if (object_) return !object_->isDestroyed();
    return !(component_ && component_->isDestroyed());
}

TweenTarget TweenTarget::Plain(const void* object) {
    TweenTarget target;
    target.id_ = object;
    return target;
}

}  // namespace ph
