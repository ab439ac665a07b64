#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ph {

class Sprite;
class TextureCache;

// Makes the assets a scene names ready before the scene loads, a few
// milliseconds a frame: while the splash holds the screen for its second,
// the home scene's templates and skeletons are parsed into the asset cache
// and the sprites its objects name are rasterised and uploaded to the
// window's renderer. The scene then only builds its objects and draws.
// Nothing depends on it: without it the same assets load on first use.
class StartupWarmup {
  public:
    StartupWarmup(const std::string& sceneAsset, TextureCache& textures);
    ~StartupWarmup();

    // Works until `budgetSeconds` have passed; false once everything is ready.
    bool Work(double budgetSeconds);

  private:
    void Take(const std::string& name);
    void Collect(const nlohmann::json& node);

    TextureCache& textures_;
    std::vector<std::string> pending_;
    std::unordered_set<std::string> seen_;
    // Held until the scene's own objects hold them, so the uploads stay.
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace ph
