#pragma once

#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "level/screen/RoomView.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class SceneObject;

// The room view. In a room-target level a copy of it ("CanvasRoom") is drawn
// over the level, and the collected room piece flies to the button of its
// element.
class RoomController : public RoomView {
  public:
    std::vector<Handle<Button>> listElementButtons;

    static inline bool& showViewControllerOnStarted = SceneHandoff::showViewControllerOnStarted;

    // The scene object of element button `index`; null when there is none.
    SceneObject* GetElementButton(int index) const override;
};

}  // namespace ph
