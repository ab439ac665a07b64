#pragma once

#include <string>
#include <vector>

#include "foundation/pools/ObjectPoolItems.h"
#include "foundation/scene_flow/SceneSingleton.h"
#include "platform/core/Vec3.h"

namespace ph {

// A name-keyed pool filled, when its scene starts, from the list set in the
// scene. Callers take an inactive copy by name and activate it themselves;
// when every copy of a name is in use a new one is made.
class ObjectPooling : public SceneSingleton<ObjectPooling> {
  public:
    std::vector<ObjectPoolItems> itemsToPool;
    std::vector<Handle<SceneObject>> pooledObjects;

    void OnCreate() override;

    // An inactive object named `name`, made under the pooling object when
    // none is free; null when no entry has that template name.
    SceneObject* GetPooledObject(const std::string& name);
    // The same; a new copy goes under `parent`.
    SceneObject* GetPooledObject(const std::string& name, SceneObject* parent);
    // The same; a new copy goes under `obj`, at the world position and with
    // the local scale given.
    SceneObject* GetPooledObject(const std::string& name, SceneObject* obj, float x, float y,
                                 float z, float scaleX, float scaleY, float scaleZ);

    // A new inactive copy (at the scene root) of the template of that name,
    // not added to the pool.
    SceneObject* InstantiateByName(const std::string& name);

  private:
    SceneObject* FindFree(const std::string& name) const;
    const ObjectPoolItems* FindByTemplateName(const std::string& name) const;
    SceneObject* MakeCopy(const ObjectPoolItems& item, SceneObject* parent);
};

}  // namespace ph
