#include "platform/assets/TemplateEntry.h"

namespace ph {

bool TemplateEntry::FindId(const std::string& id, TemplateIdLocation& out) const {
    if (auto it = ids.find(id); it != ids.end()) {
        out = it->second;
        return true;
    }
    // The ids of one document never collide with those it reaches inside
    // what it places (the builder refuses that), so the first match is it.
    for (size_t slash = id.find('/'); slash != std::string::npos; slash = id.find('/', slash + 1)) {
        auto placed = placedIds.find(id.substr(0, slash));
        if (placed == placedIds.end()) continue;
        TemplateIdLocation inner;
        if (!placed->second.placed->FindId(id.substr(slash + 1), inner)) continue;
        out = placed->second.location;
        out.childPath.insert(out.childPath.end(), inner.childPath.begin(), inner.childPath.end());
        out.component = inner.component;
        return true;
    }
    return false;
}

}  // namespace ph
