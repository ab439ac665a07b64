#include "platform/scene/ObjectCloner.h"

#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/reflection/CloneMap.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

struct Pending {
    const Component* from;
    Component* to;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, CloneMap& map,
                                      std::vector<Pending>& pending) {
    auto copy = std::make_unique<SceneObject>(src.name());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    copy->SetActive(src.activeSelf());  // dormant: no hooks
    copy->SetLocalPosition(src.localPosition());
    copy->SetLocalEulerAngles(src.localEulerAngles());
    copy->SetLocalScale(src.localScale());
    map.Add(&src, copy.get());
    for (auto& c : src.components()) {
        const TypeInfo* type = c->typeInfo();
        if (!type || !type->createComponent) {
            Log::Error("Cannot copy a component of " + src.name() + ": type " + c->TypeName() +
                       " is not registered");
            continue;
        }
        std::unique_ptr<Component> cc = type->createComponent();
        Component* raw = cc.get();
        raw->SetEnabled(c->enabled());  // dormant: no hooks
        copy->AttachComponentForCopy(std::move(cc), type);
        map.Add(c.get(), raw);
        pending.push_back({c.get(), raw});
    }
    for (auto& child : src.children()) {
        if (child->isDestroyed()) continue;
        copy->AdoptChildForCopy(CopyTree(*child, map, pending));
    }
    return copy;
}

void CopyFields(const std::vector<Pending>& pending, const CloneMap& map) {
    for (const Pending& p : pending) {
        for (const FieldInfo& f : p.from->typeInfo()->fields) {
            f.copy(static_cast<const void*>(p.from), static_cast<void*>(p.to), map);
        }
    }
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
    CloneMap map;
    std::vector<Pending> pending;
    std::unique_ptr<SceneObject> root = CopyTree(original, map, pending);
    CopyFields(pending, map);
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ObjectCloner::CloneAll(
    const std::vector<std::unique_ptr<SceneObject>>& originals) {
    CloneMap map;
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const auto& original : originals) roots.push_back(CopyTree(*original, map, pending));
    CopyFields(pending, map);
    return roots;
}

}  // namespace ph
