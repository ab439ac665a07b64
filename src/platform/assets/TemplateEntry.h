#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/TemplateIds.h"
#include "platform/assets/TemplatePlacement.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// One template in the asset cache: its dormant tree, where the templates it
// places are stand-ins (see TemplatePlacement) unless it refers into them,
// where its ids are in a full copy, and its size in a full copy.
struct TemplateEntry {
    std::unique_ptr<SceneObject> root;
    TemplateIds ids;              // the document's own
    PlacedTemplateIds placedIds;  // its placed templates that have an id
    TemplateStats stats;
    std::unordered_map<const SceneObject*, TemplatePlacement> placements;  // by stand-in

    // Where `id` is in a full copy: one of the document's own, or
    // "placed/inner" inside a placed template with an id, however deep.
    bool FindId(const std::string& id, TemplateIdLocation& out) const;
};

}  // namespace ph
