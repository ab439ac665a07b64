#pragma once

#include <string>

#include "foundation/scene_flow/SceneHandoff.h"
#include "level/catalogue/LevelConfigs.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// The play scene's level loader: when first enabled it creates the level the
// catalogue names for the player's level number, or, once, the special
// template a story scene asked for.
class LevelManager : public Component {
  public:
    // A template name to load instead of the catalogue's choice; the next
    // load consumes it (SceneHandoff).
    static inline std::string& specialMapName = SceneHandoff::specialMapName;

    AssetRef<LevelConfigs> levelConfigs;
    int currentLevel = 1;

    void OnCreate() override;
    void OnEnable() override;

    void LoadLevel();

    // The level object this manager created (empty until it has).
    SceneObject* level() const { return level_.get(); }

  private:
    bool loaded_ = false;
    Handle<SceneObject> level_;
};

}  // namespace ph
