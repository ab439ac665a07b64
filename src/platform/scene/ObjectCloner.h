#pragma once

#include <memory>
#include <vector>

namespace ph {

class SceneObject;

// Copies a subtree into a new dormant subtree (not in any scene yet): objects
// with their transforms and activation, components through their registered
// fields. References inside the copied subtree point at the copies; references
// outside it are kept. A stand-in of a cached template (a template it places
// as a shared reference) becomes a full copy of the placed template with what
// the placement changes.
class ObjectCloner {
  public:
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
    // Copies several subtrees at once (a scene's roots): a reference from one
    // to another points at the other's copy.
    static std::vector<std::unique_ptr<SceneObject>> CloneAll(
        const std::vector<std::unique_ptr<SceneObject>>& originals);
};

}  // namespace ph
