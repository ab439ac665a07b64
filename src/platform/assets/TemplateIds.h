#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ph {

struct TemplateEntry;

// Where an id of a template document is in a full copy of the template: the
// child indices from the root, and a component index (or -1 for the object).
struct TemplateIdLocation {
    std::vector<int> childPath;
    int component = -1;
};

using TemplateIds = std::unordered_map<std::string, TemplateIdLocation>;

// A placed template with an id: the ids inside it are "placed/inner", found
// through the placed template's own entry when asked for.
struct PlacedTemplateId {
    TemplateIdLocation location;  // of the placed copy's root
    std::shared_ptr<const TemplateEntry> placed;
};

using PlacedTemplateIds = std::unordered_map<std::string, PlacedTemplateId>;

// The size of a built template, held against the limits of AssetLimits when
// a document places it.
struct TemplateStats {
    int objects = 0;  // objects in the copy, with those of templates it places
    int placed = 0;   // templates placed inside it, however deep
    int height = 0;   // objects inside one another, the root being 1
    // JSON values the overrides of its shared placements read onto each copy
    int overrideValues = 0;
};

}  // namespace ph
