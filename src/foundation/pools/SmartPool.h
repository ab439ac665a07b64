#pragma once

#include <map>
#include <memory>

#include "foundation/pools/Pool.h"
#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"

namespace ph {

// A set of pools, one per template, each made on first use. Objects it makes
// carry a PoolIdentify so that Despawn finds their pool. Pools whose
// container went with an unloaded scene are forgotten after the next load.
class SmartPool : public Component {
  public:
    static constexpr int DefaultPoolSize = 3;

    static SmartPool* Instance() { return instance_.get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy(bool sceneUnloading) override;

    void Init(SceneObject* templateObject, int quantity);
    // Leaves `quantity` ready (inactive) objects of the template.
    void Preload(SceneObject* templateObject, int quantity);
    SceneObject* Spawn(SceneObject* templateObject, Vec3 position, const Quat& rotation,
                       Vec3 localScale);
    SceneObject* Spawn(SceneObject* templateObject, Vec3 position, const Quat& rotation);
    SceneObject* GetPoolObject(SceneObject* templateObject, bool active);
    void Despawn(SceneObject* object);
    void DestroyPool(SceneObject* templateObject);
    void ReturnPool(SceneObject* templateObject);
    // Despawns every pooled object in the scene.
    void ReturnPoolAll();

    // The pool of a template, or null.
    Pool* PoolOf(SceneObject* templateObject) const;

  private:
    void PurgeDestroyedPools();

    static inline SceneInstance<SmartPool> instance_;
    std::map<const SceneObject*, std::shared_ptr<Pool>> _pools;
    int sceneLoadedListener_ = 0;
};

}  // namespace ph
