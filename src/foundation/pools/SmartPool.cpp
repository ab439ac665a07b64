/*
 * Maps each template to its Pool and routes requests there: Spawn and GetPoolObject make the pool
 * on first use, while Despawn needs only the object and follows its PoolIdentify back. While
 * enabled, the component listens for scene loads and drops pools whose container is gone. It
 * registers as the instance in OnCreate, which has to come before the first pool is made, since
 * Pool's constructor puts its container under that instance.
 */
#include "foundation/pools/SmartPool.h"

#include "foundation/pools/PoolIdentify.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(SmartPool) {
    type.Operation("ReturnPoolAll", &SmartPool::ReturnPoolAll);
}

void SmartPool::OnCreate() {
    instance_.Register(this);
}

void SmartPool::OnEnable() {
    sceneLoadedListener_ =
        SceneManager::Get().AddSceneLoadedListener([this](Scene&) { PurgeDestroyedPools(); });
}

void SmartPool::OnDisable() {
    // The listener captures this, so it must not outlast the component; 0 stands for no listener.
    if (sceneLoadedListener_) SceneManager::Get().RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void SmartPool::OnDestroy(bool) {
    instance_.Release(this);
}

void SmartPool::Init(SceneObject* templateObject, int quantity) {
    // An existing pool stays as it is, whatever quantity is asked for.
    if (!templateObject || _pools.count(templateObject)) return;
    _pools.emplace(templateObject, std::make_shared<Pool>(templateObject, quantity));
}

Pool* SmartPool::PoolOf(SceneObject* templateObject) const {
    auto it = _pools.find(templateObject);
    return it == _pools.end() ? nullptr : it->second.get();
}

void SmartPool::Preload(SceneObject* templateObject, int quantity) {
    Init(templateObject, quantity);
    Pool* pool = PoolOf(templateObject);
    if (!pool) return;
    // Objects are held until all are taken, since returning each at once would let the next call
    // pop the same one. With quantity 3 and one usable copy ready, the loop pops one, creates two,
    // and all three go back.
    std::vector<SceneObject*> taken;
    for (int i = 0; i < quantity; ++i) {
        if (SceneObject* o = pool->GetPoolObject(false)) taken.push_back(o);
    }
    for (SceneObject* o : taken) pool->Despawn(o);
}

SceneObject* SmartPool::Spawn(SceneObject* templateObject, Vec3 position, const Quat& rotation,
                              Vec3 localScale) {
    if (!templateObject) return nullptr;
    Init(templateObject, DefaultPoolSize);
    // Init has just ensured an entry for this template, so PoolOf is not null here.
    return PoolOf(templateObject)->Spawn(position, rotation, localScale);
}

SceneObject* SmartPool::Spawn(SceneObject* templateObject, Vec3 position, const Quat& rotation) {
    // The scale becomes 1 on each axis, whatever the template's own scale.
    return Spawn(templateObject, position, rotation, {1.0f, 1.0f, 1.0f});
}

SceneObject* SmartPool::GetPoolObject(SceneObject* templateObject, bool active) {
    if (!templateObject) return nullptr;
    Init(templateObject, DefaultPoolSize);
    return PoolOf(templateObject)->GetPoolObject(active);
}

void SmartPool::Despawn(SceneObject* object) {
    if (!object) return;
    PoolIdentify* identify = object->GetComponent<PoolIdentify>();
    // Locking keeps the pool alive through the call even if deactivating the object destroys the
    // pool. An expired link gives null, and the object is then only deactivated.
    std::shared_ptr<Pool> pool = identify ? identify->pool.lock() : nullptr;
    if (pool) {
        pool->Despawn(object);
    } else {
        object->SetActive(false);
    }
}

void SmartPool::DestroyPool(SceneObject* templateObject) {
    auto it = _pools.find(templateObject);
    if (it == _pools.end()) return;
    it->second->DestroyAll();
    // Once the last shared_ptr is gone, the links in any remaining copies expire.
    _pools.erase(it);
}

void SmartPool::ReturnPool(SceneObject* templateObject) {
    if (Pool* pool = PoolOf(templateObject)) pool->ReturnPool();
}

void SmartPool::ReturnPoolAll() {
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        for (PoolIdentify* identify : scene->FindComponents<PoolIdentify>(true)) {
            Despawn(identify->object());
        }
    }
}

void SmartPool::PurgeDestroyedPools() {
    for (auto it = _pools.begin(); it != _pools.end();) {
        if (it->second->CheckPoolExist()) {
            ++it;
        } else {
            // Erasing invalidates the current iterator, so the loop goes on from the one erase
            // returns.
            it = _pools.erase(it);
        }
    }
}

}  // namespace ph
