#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ph {

class SceneObject;

// The keys an object of a document, a placed template and an override share:
// name, tag, layer, active, position, rotation, scale.
class ObjectKeys {
  public:
    // Sets those of `node` on `object`. False when one is wrong, with the key
    // at fault ("" for the object itself) and why; a placed template (or an
    // override) may leave out the name.
    static bool Apply(const nlohmann::json& node, SceneObject& object, bool isInstance,
                      std::string& key, std::string& why);
};

}  // namespace ph
