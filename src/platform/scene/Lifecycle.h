#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

class Component;
class SceneObject;
class Scene;

// Runs the component hooks in their documented order: creation and enabling
// when objects come alive or are activated, starts before first updates, the
// per-frame updates, disabling, and the end-of-frame destruction.
class Lifecycle {
  public:
    Lifecycle() = default;
    ~Lifecycle();

    // A subtree (or several) just joined a live scene: create every component
    // of the active objects, then enable them.
    void Awaken(const std::vector<SceneObject*>& roots);
    void ComponentAdded(Component* component);
    // After SetActive changed `object`'s own flag; `wasActive` is its
    // active-in-hierarchy state before.
    void ActivationChanged(SceneObject* object, bool wasActive);
    void EnabledChanged(Component* component);

    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Component* component);
    // Grows whenever the destruction of a component that listens to its
    // object's transform (Component::ListenToTransform) is asked for, in any
    // engine of the process.
    static unsigned long long destroyRequests();
    void DestroyComponentNow(Component* component);
    // End of frame: really destroys what was asked to be destroyed.
    void FlushDestroyed();
    // A whole scene goes: disable and destroy everything, telling the hooks
    // that the scene is unloading.
    void UnloadObjects(std::vector<std::unique_ptr<SceneObject>> roots);

    void RunStartsAndUpdates();
    void AppQuit(const std::vector<Scene*>& scenes);

    int updateCount() const { return static_cast<int>(updates_.size()) - holes_; }

  private:
    static void CollectActive(SceneObject* root, std::vector<Handle<SceneObject>>& out);
    void CreateAndEnable(const std::vector<Handle<SceneObject>>& objects);
    void Enable(Component* c);
    void Disable(Component* c, bool deactivated);
    void AddUpdate(Component* c);
    void RemoveUpdate(Component* c);
    void AddStart(Component* c);
    void RemoveStart(Component* c);
    void Kill(Component* c, bool sceneUnloading);
    void KillTree(SceneObject* o, bool sceneUnloading);
    void MarkDestroyRequested(SceneObject* o);
    void Compact();

    std::vector<Component*> updates_;
    std::vector<Component*> starts_;
    int holes_ = 0;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<SceneObject>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
};

}  // namespace ph
