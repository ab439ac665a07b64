#pragma once

#include "platform/core/Layers.h"

namespace ph {

// The finger held on a pin pulls it, every frame it stays down: a pin that
// can move again (after a shake or a toggle) goes on without lifting the
// finger. Run by the level each frame.
class PinUnderFinger {
  public:
    PinUnderFinger() = delete;

    // Pulls the pin (on `pinLayers`) under a held pointer, if any.
    static void Pull(LayerMask pinLayers);
};

}  // namespace ph
