#include "platform/tween/TweenTarget.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ph {

TweenTarget::TweenTarget(const SceneObject* object)
    : id_(object), life_(object ? object->lifeToken() : nullptr) {}

TweenTarget::TweenTarget(const Component* component)
    : id_(component), life_(component ? component->lifeToken() : nullptr) {}

TweenTarget TweenTarget::Plain(const void* object) {
    TweenTarget target;
    target.id_ = object;
    return target;
}

}  // namespace ph
