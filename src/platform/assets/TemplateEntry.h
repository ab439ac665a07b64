#pragma once

#include <memory>
#include <unordered_map>

#include "platform/assets/TemplateIds.h"
#include "platform/assets/TemplatePlacement.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// One template in the asset cache: its dormant tree, where the templates it
// places without reaching inside them are stand-ins (see TemplatePlacement),
// where its ids are in a full copy, and its size in a full copy.
struct TemplateEntry {
    std::unique_ptr<SceneObject> root;
    TemplateIds ids;
    TemplateStats stats;
    std::unordered_map<const SceneObject*, TemplatePlacement> placements;  // by stand-in
};

}  // namespace ph
