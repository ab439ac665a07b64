#pragma once

#include <memory>

namespace ph {

class SceneObject;

// Copies a subtree into a new dormant subtree (not in any scene yet): objects
// with their transforms and activation, components through their registered
// fields. References inside the copied subtree point at the copies; references
// outside it are kept.
class ObjectCloner {
public:
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
};

}  // namespace ph
