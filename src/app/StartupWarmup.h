#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ph {

class SkeletonData;
class Sprite;
class TextureCache;

// Makes the assets a scene names ready before the scene loads, a few
// milliseconds a frame: while the splash holds the screen for its second,
// the home scene's templates and skeletons are parsed into the asset cache,
// the sprites its objects and skeletons show are rasterised and uploaded to
// the window's renderer, and the scene's own objects are built into the
// cache. The scene's load then only copies them, and its first frame draws.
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
    void TakeAttachments(const SkeletonData& skeleton);

    TextureCache& textures_;
    std::string scene_;  // built last; empty once it is
    std::vector<std::string> pending_;
    std::unordered_set<std::string> seen_;
    // Held until the scene's own objects hold them, so the uploads stay.
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace ph
