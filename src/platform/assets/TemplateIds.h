#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace ph {

// Where each id of a template document ended up in the built template: the
// child indices from the root, and a component index (or -1 for the object).
// Ids inside placed templates are exposed as "placed/inner".
struct TemplateIdLocation {
    std::vector<int> childPath;
    int component = -1;
};

using TemplateIds = std::unordered_map<std::string, TemplateIdLocation>;

// The size of a built template, held against the limits of AssetLimits when
// a document places it.
struct TemplateStats {
    int objects = 0;  // objects in the copy, with those of templates it places
    int placed = 0;   // templates placed inside it, however deep
    int height = 0;   // objects inside one another, the root being 1
};

}  // namespace ph
