#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ph {

// The project settings asset ("ProjectSettings"): the scenes in build order,
// the 32 named layers and whatever the engine modules keep there (the physics
// collision matrix, for one). Read once, on first use.
class ProjectSettings {
  public:
    static const ProjectSettings& Get();
    static void Reload();  // after the asset roots change

    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& layers() const { return layers_; }
    // The raw document, for modules with settings of their own.
    const nlohmann::json& document() const;

  private:
    ProjectSettings();
    std::vector<std::string> scenes_;
    std::vector<std::string> layers_;
    struct Doc;
    std::shared_ptr<Doc> doc_;
};

}  // namespace ph
