/*
 * Owns the root objects of one scene and offers searches over them by name, path, tag, layer and
 * component type. Everything starts from roots_ in order, so results follow the hierarchy. Outside
 * code can read the list of roots, but only the scene and its friends can change it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace ph {

// One loaded scene: its root objects, in order. Lookups walk the tree depth
// first in hierarchy order and skip objects that are being destroyed.
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    // "Root/Child/Grandchild" from a root of this scene (any activation).
    SceneObject* FindPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllInLayer(int layer, bool includeInactive = false) const;
    // Every object, depth first.
    template <class Fn>
    void ForEach(Fn&& fn, bool includeInactive = true) const {
        // fn must not add or remove roots or children, since the vectors are being iterated.
        for (auto& root : roots_) Walk(root.get(), fn, includeInactive);
    }
    // Joins the results root by root, so all matches under one root precede those under the next.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : roots_) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    // Stops at the first root with a match; null when there is none.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

  private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    // Calls fn on a parent before its children. A skipped object takes its whole subtree with it.
    // fn is passed by reference, so state it gathers carries over from root to root.
    template <class Fn>
    static void Walk(SceneObject* o, Fn& fn, bool includeInactive) {
        if (o->isDestroyed()) return;
        if (!includeInactive && !o->activeSelf()) return;
        fn(o);
        for (auto& child : o->children()) Walk(child.get(), fn, includeInactive);
    }
    // The default index of -1 appends.
    void AdoptRoot(std::unique_ptr<SceneObject> root, int index = -1);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);

    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace ph
