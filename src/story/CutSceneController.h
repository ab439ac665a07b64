#pragma once

#include "foundation/scene_flow/SceneHandoff.h"
#include "platform/scene/Component.h"

namespace ph {

// The cut-scene scene's controller. A story level that ends sets
// isLevelResultWin before it loads the cut-scene scene, so the next cut scene
// shows the branch the level's result chose.
class CutSceneController : public Component {
  public:
    static inline bool& isLevelResultWin = SceneHandoff::isLevelResultWin;
};

}  // namespace ph
