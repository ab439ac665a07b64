#pragma once

#include <unordered_map>

namespace ph {

class SceneObject;
class Component;

// While a subtree is copied: originals to their copies. References to anything
// outside the copied subtree are kept as they are.
class CloneMap {
  public:
    void Add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }
    SceneObject* Map(SceneObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    Component* Map(Component* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? original : it->second;
    }

  private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace ph
