/*
 * Keeps a scene's ordered list of roots and searches the trees below them. AdoptRoot takes
 * ownership and points the whole subtree at this scene; DetachRoot hands ownership back. Find
 * walks with its own stack, while the tag and layer searches pass a filter to ForEach.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace ph {

Scene::~Scene() = default;

// A negative index, or one past the end, appends.
void Scene::AdoptRoot(std::unique_ptr<SceneObject> root, int index) {
    root->parent_ = nullptr;
    root->DropWorldPoses();
    root->SetSceneRecursive(this);
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(root));
    } else {
        roots_.insert(roots_.begin() + index, std::move(root));
    }
}

// Null when the object is not a root here. The detached subtree's scene pointer is left as it was.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Roots and children are pushed in reverse so the first is popped first. Without includeInactive,
// an inactive object also hides its active children.
SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->isDestroyed()) continue;
        if (!includeInactive && !o->activeSelf()) continue;
        if (o->name() == name) return o;
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

// For "A/B/C", head is "A" and FindChild gets "B/C". Roots may share a name, so a failed match
// moves on to the next.
SceneObject* Scene::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->isDestroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* o = root->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEach(
        [&](SceneObject* o) {
            // ForEach can't stop early, so the test on found keeps the first match.
            if (!found && o->CompareTag(tag)) found = o;
        },
        false);
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEach(
        [&](SceneObject* o) {
            if (o->CompareTag(tag)) out.push_back(o);
        },
        false);
    return out;
}

std::vector<SceneObject*> Scene::FindAllInLayer(int layer, bool includeInactive) const {
    std::vector<SceneObject*> out;
    ForEach(
        [&](SceneObject* o) {
            if (o->layer() == layer) out.push_back(o);
        },
        includeInactive);
    return out;
}

}  // namespace ph
