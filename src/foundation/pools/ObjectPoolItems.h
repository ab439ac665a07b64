#pragma once

#include <string>

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// One kind of object an ObjectPooling keeps copies of.
struct ObjectPoolItems {
    std::string name;                // given to every copy
    int poolAmount = 0;              // copies made in advance
    Handle<SceneObject> poolObject;  // the template copied
    bool shouldExpand = true;        // kept for authoring; the pool always grows
};

}  // namespace ph
