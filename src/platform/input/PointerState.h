#pragma once

#include "platform/core/Vec2.h"

namespace ph {

// The primary pointer (left mouse button or first finger) in one frame.
struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down now (true in the frame it went down too)
    bool up = false;    // went up this frame
    Vec2 screenPosition{};
    // This frame the pointer is over a UI graphic that catches it.
    bool overUi = false;
    // The press that is (or was last) down began on the UI; the whole press
    // then belongs to the UI.
    bool pressOnUi = false;
};

}  // namespace ph
