#pragma once

#include "platform/scene/Component.h"

namespace ph {

// Marks the object that draws a bomb; the bomb root references it. It has no
// behaviour of its own.
class BombVisual : public Component {};

}  // namespace ph
