/*
 * Finishes an expanded copy of a placed template by pairing placeholders with the real objects in
 * it and setting the waiting overrides on it. The clone map joins the two: MapPlaceholders adds to
 * it and ApplyOverrides looks references up in it, so placeholders have to be mapped before
 * overrides that refer to them are applied. An override that does not fit the copy is logged, and
 * the rest go on.
 */
#include "platform/assets/TemplatePlacement.h"

#include "platform/assets/ObjectKeys.h"
#include "platform/log/Log.h"
#include "platform/reflection/CloneMap.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Resolves an override's ids to the copies of what they named when the
// document was loaded.
class CopyReader : public FieldReader {
  public:
    CopyReader(const TemplatePlacement::Override& override, const CloneMap& map)
        : override_(override), map_(map) {}

  protected:
    bool ResolveId(const std::string& id, SceneObject*& object, Component*& component,
                   std::string& error) override {
        for (const auto& [name, target] : override_.refs) {
            if (name != id) continue;
            // A side recorded as null at load stays null in the copy instead of going through the
            // map.
            object = target.first ? map_.Map(target.first) : nullptr;
            component = target.second ? map_.Map(target.second) : nullptr;
            return true;
        }
        error = "no object or component has the id \"" + id + "\" in this document";
        return false;
    }

  private:
    const TemplatePlacement::Override& override_;
    const CloneMap& map_;
};

}  // namespace

void TemplatePlacement::MapPlaceholders(SceneObject& copy, CloneMap& map) const {
    for (const Placeholder& p : placeholders) {
        SceneObject* object = &copy;
        // Walks down one index at a time: {1, 0} takes child 1, then its child 0. An empty path
        // means the copy's root, and a null child ends the walk.
        for (int index : p.location) object = object ? object->GetChild(index) : nullptr;
        if (!object) continue;
        map.Add(p.object.get(), object);
        const auto& stand = p.object->components();
        const auto& real = object->components();
        // Components pair up by index, so their order on the placeholder must match the real
        // object; extras on either side stay unmapped.
        for (size_t i = 0; i < stand.size() && i < real.size(); ++i) {
            map.Add(stand[i].get(), real[i].get());
        }
    }
}

void TemplatePlacement::ApplyOverrides(SceneObject& copy, const CloneMap& map) const {
    for (const Override& o : overrides) {
        SceneObject* object = &copy;
        for (int index : o.location) object = object ? object->GetChild(index) : nullptr;
        if (!object) {
            Log::Error(o.at + ": the copy of the template has no object there");
            continue;
        }
        std::string key;
        std::string why;
        // A wrong key is logged but does not stop the component fields below from being tried.
        if (!o.keys.empty() && !ObjectKeys::Apply(o.keys, *object, true, key, why)) {
            Log::Error(o.at + "." + key + ": " + why);
        }
        if (o.component < 0) continue;
        const auto& components = object->components();
        if (o.component >= static_cast<int>(components.size())) {
            Log::Error(o.at + ": the copy of the template has no component " +
                       std::to_string(o.component));
            continue;
        }
        Component* target = components[static_cast<size_t>(o.component)].get();
        CopyReader reader(o, map);
        for (auto it = o.fields.begin(); it != o.fields.end(); ++it) {
            const FieldInfo* field = target->typeInfo()->FindField(it.key());
            // This message serves a name FindField does not know, since read is then never called.
            std::string error = "no such field";
            if (!field || !field->read(static_cast<void*>(target), it.value(), reader, error)) {
                Log::Error(o.at + ".fields." + it.key() + ": " + error);
            }
        }
    }
}

}  // namespace ph
