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

}  // namespace ph
