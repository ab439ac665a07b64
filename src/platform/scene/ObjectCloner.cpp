#include "platform/scene/ObjectCloner.h"

#include <utility>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TemplateEntry.h"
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

// A stand-in expanded, with the overrides still to set on it.
struct Expanded {
    const TemplatePlacement* placement;
    SceneObject* copy;
};

struct Copying {
    CloneMap map;
    std::vector<Pending> pending;
    std::vector<Expanded> expanded;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Copying& copying) {
    CloneMap& map = copying.map;
    std::unique_ptr<SceneObject> copy;
    // A shared placement of a cached template: a full copy of the placed
    // template (its own references kept among its own objects), then what
    // the placement adds.
    const TemplatePlacement* placement = AssetDatabase::Get().PlacementOf(&src);
    if (placement) {
        copy = ObjectCloner::Clone(*placement->placed->root);
        copy->SetName(src.name());
        copying.expanded.push_back({placement, copy.get()});
    } else {
        copy = std::make_unique<SceneObject>(src.name());
    }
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
        copying.pending.push_back({c.get(), raw});
    }
    if (placement) placement->MapPlaceholders(*copy, map);
    for (auto& child : src.children()) {
        if (child->isDestroyed()) continue;
        copy->AdoptChildForCopy(CopyTree(*child, copying));
    }
    return copy;
}

// Fields once every object is copied (a reference may point at a later
// one), then the overrides the shared placements wait with.
void Finish(const Copying& copying) {
    for (const Pending& p : copying.pending) {
        for (const FieldInfo& f : p.from->typeInfo()->fields) {
            f.copy(static_cast<const void*>(p.from), static_cast<void*>(p.to), copying.map);
        }
    }
    for (const Expanded& e : copying.expanded) e.placement->ApplyOverrides(*e.copy, copying.map);
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
    Copying copying;
    std::unique_ptr<SceneObject> root = CopyTree(original, copying);
    Finish(copying);
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ObjectCloner::CloneAll(
    const std::vector<std::unique_ptr<SceneObject>>& originals) {
    Copying copying;
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const auto& original : originals) roots.push_back(CopyTree(*original, copying));
    Finish(copying);
    return roots;
}

}  // namespace ph
