#pragma once

#include <box2d/b2_body.h>

#include "platform/physics/RigidBody.h"

namespace ph {

// Box2D's name for one of our body types.
inline b2BodyType ToBox2DBodyType(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace ph
