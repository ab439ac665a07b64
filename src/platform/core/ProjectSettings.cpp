/*
 * Loads the project settings on first use and shares one instance until Reload replaces it.
 * References obtained from Get, or from the object it returned, must not be kept across a Reload.
 */
#include "platform/core/ProjectSettings.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph {

// Starts as an empty object, so document() still returns an object when the constructor gives up
// early.
struct ProjectSettings::Doc {
    nlohmann::json json = nlohmann::json::object();
};

namespace {
std::unique_ptr<ProjectSettings>& Instance() {
    static std::unique_ptr<ProjectSettings> instance;
    return instance;
}
}  // namespace

const ProjectSettings& ProjectSettings::Get() {
    if (!Instance()) Instance().reset(new ProjectSettings());
    return *Instance();
}

void ProjectSettings::Reload() {
    Instance().reset(new ProjectSettings());
}

const nlohmann::json& ProjectSettings::document() const {
    return doc_->json;
}

ProjectSettings::ProjectSettings() : doc_(std::make_shared<Doc>()) {
    // Defaults are set before reading, so a failed read still leaves 32 slots for Layers to index.
    layers_.assign(32, "");
    layers_[0] = "Default";
    std::string error;
    nlohmann::json doc;
    if (!AssetDatabase::Get().ReadJson("ProjectSettings", doc, &error)) {
        Log::Error("Project settings cannot be read: " + error);
        return;
    }
    if (!doc.is_object()) {
        Log::Error("ProjectSettings.json: expected a JSON object");
        return;
    }
    doc_->json = doc;
    if (auto it = doc.find("scenes"); it != doc.end() && it->is_array()) {
        for (auto& s : *it) {
            // Skipped entries close up: ["a", 3, "b"] puts "b" at index 1.
            if (s.is_string()) scenes_.push_back(s.get<std::string>());
        }
    }
    if (auto it = doc.find("layers"); it != doc.end() && it->is_array()) {
        for (size_t i = 0; i < it->size() && i < 32; ++i) {
            // Layers keep their position instead: ["A", 5, "B"] leaves slot 1 unnamed and puts "B"
            // in slot 2.
            if ((*it)[i].is_string()) layers_[i] = (*it)[i].get<std::string>();
        }
        if (it->size() > 32) Log::Warning("ProjectSettings.json: only 32 layers are used");
    }
}

}  // namespace ph
