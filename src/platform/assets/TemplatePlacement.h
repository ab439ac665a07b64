#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ph {

class SceneObject;
class Component;
class CloneMap;
struct TemplateEntry;

// A template placed inside a cached template, kept as a reference to the
// placed template's own cache entry instead of a copy of it. The object that
// stands for it in the cached tree (its "stand-in") holds what the placement
// changes: the root's name, tag, layer, activation and transform, the
// components and children it adds, and the ids it gives. What an override sets
// inside the placed template (on its root's components, or on an object below
// it) waits here until the template is copied (ObjectCloner expands a
// stand-in into a full copy of the placed template).
class TemplatePlacement {
  public:
    // An override of an object of the placed copy, read again onto each copy:
    // checked when the document was loaded.
    struct Override {
        std::vector<int> location;  // child indices from the placed copy's root
        nlohmann::json keys;        // name, tag, layer... to set on it (not on the root)
        int component = -1;         // index among its components, for `fields`
        nlohmann::json fields;      // as the document gives them
        // The document ids the fields refer to, and what each named in the
        // cached tree; in a copy they name the copies of those.
        std::vector<std::pair<std::string, std::pair<SceneObject*, Component*>>> refs;
        std::string at;  // file and place, for the log should a copy refuse it
    };

    // An object of the document's fields can refer to inside the placement
    // ("placed/inner"): it stands for the object there (with components of
    // the same types, for a reference to one of them) until a copy is made.
    struct Placeholder {
        std::vector<int> location;  // child indices from the placed copy's root
        std::shared_ptr<SceneObject> object;
    };

    std::shared_ptr<const TemplateEntry> placed;
    std::vector<Override> overrides;
    std::vector<Placeholder> placeholders;
    // The names overrides give objects inside the copy, by location: a path
    // of a later override, or of a document placing this one, sees them.
    std::map<std::vector<int>, std::string> renames;

    // Tells `map` the objects in `copy` (the expanded copy of this placement)
    // that the placeholders stand for.
    void MapPlaceholders(SceneObject& copy, CloneMap& map) const;
    // Sets the waiting overrides on `copy`, the expanded copy of this
    // placement; `map` takes the cached tree's objects to their copies.
    void ApplyOverrides(SceneObject& copy, const CloneMap& map) const;
};

}  // namespace ph
