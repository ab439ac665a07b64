#pragma once

#include "platform/scene/Component.h"

namespace ph {

// Put on a screen (a canvas): when it starts, every button under it, shown or
// hidden, gets the click sound of the sound manager.
class CanvasApplySoundClick : public Component {
  public:
    void OnStart() override;
};

}  // namespace ph
