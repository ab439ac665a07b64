#pragma once

#include "platform/scene/Component.h"

namespace ph {

class SceneObject;

// The room view as the level sees it: in a room-target level the collected
// room piece flies to the button of its element. The home folder's room
// controller is the one implementation; the level never names it.
class RoomView : public Component {
  public:
    // The scene object of element button `index`; null when there is none.
    virtual SceneObject* GetElementButton(int index) const = 0;
};

}  // namespace ph
