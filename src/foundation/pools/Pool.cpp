/*
 * Reuses the copies of one template through a stack of inactive ones. Spawn and GetPoolObject pop
 * a usable copy or fall back to Create, which tags the new copy with a PoolIdentify pointing back
 * here; Despawn deactivates a copy and pushes it again. The stack holds handles, so a copy
 * destroyed elsewhere reads as null and is skipped. After DestroyAll the template and container
 * handles are empty, and Create returns null.
 */
#include "foundation/pools/Pool.h"

#include <algorithm>
#include <string>

#include "foundation/pools/PoolIdentify.h"
#include "foundation/pools/SmartPool.h"

namespace ph {

Pool::Pool(SceneObject* templateObject, int initQuantify) : Template_(templateObject) {
    SmartPool* owner = SmartPool::Instance();
    std::string name = templateObject ? templateObject->name() : std::string("pool");
    _templateContainer = SceneObject::Create(name + "_pool", owner ? owner->object() : nullptr);
    // The quantity only reserves stack space; no copy is made here. It is clamped at 0 because a
    // negative int cast to size_t would become a huge request.
    _inactive.reserve(static_cast<size_t>(std::max(0, initQuantify)));
}

SceneObject* Pool::Create(const Vec3* position, const Quat* rotation) {
    SceneObject* source = Template_.get();
    SceneObject* container = _templateContainer.get();
    if (!source || !container) return nullptr;
    // The two pointers come as a pair: rotation is dereferenced whenever position is set.
    SceneObject* copy = position ? SceneObject::Instantiate(source, *position, *rotation, container)
                                 : SceneObject::Instantiate(source, container);
    if (!copy) return nullptr;
    std::string serial = std::to_string(_nextId);
    copy->SetName(source->name() + (_nextId <= 9 ? "_0" : "_") + serial);
    ++_nextId;
    PoolIdentify* identify = copy->GetComponent<PoolIdentify>();
    if (!identify) identify = copy->AddComponent<PoolIdentify>();
    // weak_from_this needs the Pool to be owned by a shared_ptr, as SmartPool::Init arranges. The
    // weak link expires with the pool instead of keeping it alive.
    if (identify) identify->pool = weak_from_this();
    return copy;
}

SceneObject* Pool::PopReady(bool requireActiveParent) {
    while (!_inactive.empty()) {
        Handle<SceneObject> top = _inactive.back();
        _inactive.pop_back();
        SceneObject* o = top.get();
        if (!o) continue;  // destroyed from outside while it waited
        if (requireActiveParent && (!o->parent() || !o->parent()->activeInHierarchy())) continue;
        return o;
    }
    return nullptr;
}

SceneObject* Pool::Spawn(Vec3 position, const Quat& rotation, Vec3 localScale) {
    SceneObject* o = PopReady(false);
    if (!o) o = Create(&position, &rotation);
    if (!o) return nullptr;
    o->SetPosition(position);
    o->SetRotation(rotation);
    o->SetLocalScale(localScale);
    // Activated last, so a reused copy wakes at its new placement rather than at its old one.
    o->SetActive(true);
    return o;
}

SceneObject* Pool::GetPoolObject(bool active) {
    SceneObject* o = PopReady(true);
    if (!o) o = Create(nullptr, nullptr);
    if (!o) return nullptr;
    o->SetActive(active);
    return o;
}

void Pool::Despawn(SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    // A second entry for one object would let two callers pop the same copy.
    bool queued = std::any_of(_inactive.begin(), _inactive.end(),
                              [object](const Handle<SceneObject>& h) { return h.get() == object; });
    if (!queued) _inactive.emplace_back(object);
}

void Pool::ReturnPool() {
    SceneObject* container = _templateContainer.get();
    if (!container) return;
    // Gathered first, because deactivating a copy may run code that changes the container's
    // children while they are walked.
    std::vector<SceneObject*> active;
    for (const auto& child : container->children()) {
        if (!child->isDestroyed() && child->activeSelf()) active.push_back(child.get());
    }
    for (SceneObject* o : active) Despawn(o);
}

void Pool::DestroyAll() {
    Template_.reset();
    _inactive.clear();
    if (SceneObject* container = _templateContainer.get()) {
        // Destroying the container takes its children with it.
        SceneObject::Destroy(container);
    }
    _templateContainer.reset();
}

bool Pool::CheckPoolExist() const {
    return _templateContainer.get() != nullptr;
}

}  // namespace ph
