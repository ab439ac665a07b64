/*
 * Turns a JSON reference value into a pointer to a scene object or component. The keys are tried
 * in a fixed order, ref, then template, then path, and the first one that applies decides the
 * outcome, so a value with both ref and template never reaches the template branch. Ids go through
 * the virtual ResolveId, which lets a derived reader supply document ids and reuse the rest.
 */
#include "platform/reflection/FieldReader.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/scene/SceneManager.h"

namespace ph {

bool FieldReader::Resolve(const nlohmann::json& value, SceneObject*& object, Component*& component,
                          std::string& error) {
    // Clearing both outputs first makes JSON null a successful read that yields no target.
    object = nullptr;
    component = nullptr;
    if (value.is_null()) return true;
    if (!value.is_object()) {
        error = "expected a reference such as {\"ref\": \"id\"} or null";
        return false;
    }
    if (auto it = value.find("ref"); it != value.end()) {
        if (!it->is_string()) {
            error = "\"ref\" must be a string";
            return false;
        }
        return ResolveId(it->get<std::string>(), object, component, error);
    }
    if (auto it = value.find("template"); it != value.end()) {
        if (!it->is_string()) {
            error = "\"template\" must be a string";
            return false;
        }
        std::string templateError;
        const SceneObject* root =
            AssetDatabase::Get().LoadTemplate(it->get<std::string>(), &templateError);
        if (!root) {
            error =
                "template \"" + it->get<std::string>() + "\" cannot be loaded: " + templateError;
            return false;
        }
        // The cast only fits the non-const output parameter: this is the root of the template
        // itself, meant to be copied and not changed.
        object = const_cast<SceneObject*>(root);
        return true;
    }
    // Where scene paths are not allowed, a path value falls through to the closing error.
    if (auto it = value.find("path"); it != value.end() && allowScenePaths_) {
        if (!it->is_string()) {
            error = "\"path\" must be a string";
            return false;
        }
        object = SceneManager::Get().FindPath(it->get<std::string>());
        if (!object) {
            error = "no object at \"" + it->get<std::string>() + "\"";
            return false;
        }
        return true;
    }
    error = "expected {\"ref\": id} or {\"template\": path}";
    return false;
}

bool FieldReader::ResolveId(const std::string& id, SceneObject*&, Component*&, std::string& error) {
    error = "reference \"" + id + "\" cannot be used here (no document ids)";
    return false;
}

}  // namespace ph
