#pragma once

#include <memory>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// The copies of one template: a container object under the SmartPool holds
// them, and a stack keeps those ready for reuse. Copies are named after the
// template with a two-digit serial: coin_00 ... coin_09, coin_10, ...
class Pool : public std::enable_shared_from_this<Pool> {
  public:
    // Use SmartPool to make pools: the container goes under its object.
    Pool(SceneObject* templateObject, int initQuantify);

    // An active object at that placement: a ready one, or a new one.
    SceneObject* Spawn(Vec3 position, const Quat& rotation, Vec3 localScale);
    // A ready object (or a new one), set active or inactive as asked.
    SceneObject* GetPoolObject(bool active);
    // Deactivates `object` and makes it ready again (once, however often called).
    void Despawn(SceneObject* object);
    // Destroys every copy and the container; the pool is empty from then on.
    void DestroyAll();
    // True while the container exists.
    bool CheckPoolExist() const;
    // Despawns every copy that is active.
    void ReturnPool();

    SceneObject* Template() const { return Template_.get(); }
    SceneObject* container() const { return _templateContainer.get(); }

  private:
    // A new copy at that world placement, or at the template's own local one.
    SceneObject* Create(const Vec3* position, const Quat* rotation);
    SceneObject* PopReady(bool requireActiveParent);

    int _nextId = 0;
    std::vector<Handle<SceneObject>> _inactive;  // a stack: the back is the top
    Handle<SceneObject> _templateContainer;
    Handle<SceneObject> Template_;
};

}  // namespace ph
