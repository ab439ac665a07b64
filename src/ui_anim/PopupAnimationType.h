#pragma once

namespace ph {

// How a popup's content enters and leaves.
enum class PopupAnimationType {
    scale = 0,      // grows from nothing, shrinks back
    moveLeft = 1,   // slides in from the left, out to the left
    moveRight = 2,  // slides in from the right, out to the right
    moveDown = 3,   // rises from below the screen, sinks back
    none = 4,       // appears and disappears at once
};

}  // namespace ph
