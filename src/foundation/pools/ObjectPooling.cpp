/*
 * Builds inactive copies of the listed templates when the component is created, then hands them
 * out by name. A request first scans pooledObjects for an inactive copy of that name, and only
 * when there is none looks up the template and adds a copy. Taking a copy changes nothing in the
 * pool: the caller marks it as in use by activating it, so two requests with no activation between
 * them can return the same object. Deactivating it makes it free again.
 */
#include "foundation/pools/ObjectPooling.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(ObjectPooling) {
    type.Field("itemsToPool", &ObjectPooling::itemsToPool);
}

void ObjectPooling::OnCreate() {
    SceneSingleton<ObjectPooling>::OnCreate();
    // The base call can leave this component destroyed, and a destroyed one must not fill a pool.
    if (isDestroyed()) return;
    for (const ObjectPoolItems& item : itemsToPool) {
        for (int i = 0; i < item.poolAmount; ++i) {
            // A missing template would fail again for each further copy, so the rest of this entry
            // is skipped and the next entry goes on.
            if (!MakeCopy(item, object())) break;
        }
    }
}

// Copies carry the entry's name, not the template's, and that name is what FindFree compares
// later.
SceneObject* ObjectPooling::MakeCopy(const ObjectPoolItems& item, SceneObject* parent) {
    SceneObject* source = item.poolObject.get();
    if (!source) return nullptr;
    SceneObject* copy = SceneObject::Instantiate(source, parent);
    if (!copy) return nullptr;
    copy->SetName(item.name);
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

SceneObject* ObjectPooling::FindFree(const std::string& name) const {
    for (const Handle<SceneObject>& h : pooledObjects) {
        SceneObject* o = h.get();
        // Testing the hierarchy means a copy under an inactive parent also counts as free.
        if (o && !o->activeInHierarchy() && o->name() == name) return o;
    }
    return nullptr;
}

const ObjectPoolItems* ObjectPooling::FindByTemplateName(const std::string& name) const {
    for (const ObjectPoolItems& item : itemsToPool) {
        if (item.poolObject && item.poolObject->name() == name) return &item;
    }
    return nullptr;
}

SceneObject* ObjectPooling::GetPooledObject(const std::string& name) {
    return GetPooledObject(name, object());
}

SceneObject* ObjectPooling::GetPooledObject(const std::string& name, SceneObject* parent) {
    if (SceneObject* free = FindFree(name)) return free;
    const ObjectPoolItems* item = FindByTemplateName(name);
    return item ? MakeCopy(*item, parent) : nullptr;
}

SceneObject* ObjectPooling::GetPooledObject(const std::string& name, SceneObject* obj, float x,
                                            float y, float z, float scaleX, float scaleY,
                                            float scaleZ) {
    // A reused copy is returned as it stands; the parent, position and scale apply only to a new
    // one.
    if (SceneObject* free = FindFree(name)) return free;
    const ObjectPoolItems* item = FindByTemplateName(name);
    if (!item) return nullptr;
    SceneObject* copy = MakeCopy(*item, obj);
    if (copy) {
        copy->SetPosition({x, y, z});
        copy->SetLocalScale({scaleX, scaleY, scaleZ});
    }
    return copy;
}

SceneObject* ObjectPooling::InstantiateByName(const std::string& name) {
    const ObjectPoolItems* item = FindByTemplateName(name);
    if (!item) return nullptr;
    SceneObject* copy = SceneObject::Instantiate(item->poolObject.get());
    if (copy) copy->SetActive(false);
    return copy;
}

}  // namespace ph
