#pragma once

#include "foundation/scene_flow/SceneHandoff.h"
#include "platform/scene/Component.h"

namespace ph {

// The home screen's controller. allowShowRate is set by every play scene
// that starts: the rating prompt is offered only after a level was opened.
class HomeUIManager : public Component {
  public:
    static inline bool& allowShowRate = SceneHandoff::allowShowRate;
    // Set before going home from the skin feature's popup: the home screen
    // opens the skin popup when it starts.
    static inline bool& showPopupSkinOnStarted = SceneHandoff::showPopupSkinOnStarted;
};

}  // namespace ph
