#pragma once

#include <string>
#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "platform/scene/Component.h"

namespace ph {

// The finish scene's controller. The level UI fills listAnimationNames with
// the pieces to play just before it loads the finish scene.
class FinishSceneController : public Component {
  public:
    static inline std::vector<std::string>& listAnimationNames = SceneHandoff::listAnimationNames;
};

}  // namespace ph
