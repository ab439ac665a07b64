#pragma once

#include "platform/core/Vec2.h"

namespace ph {

// What a UI handler is told about the primary pointer. Positions are screen
// coordinates (design pixels from the lower-left corner).
struct PointerEvent {
    Vec2 screenPosition;
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event (drags)
};

// Implemented by UI components that react to the pointer (buttons, toggles,
// scroll views). The UI finds the top-most graphic under a press and gives
// the press to the nearest handler on it or above it in the hierarchy.
//   press -> release, and a tap when released over the same handler;
//   press -> cancel, when a scroll view above takes the press over as a drag.
// Drags go to the nearest handler that accepts them (WantsDrag).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerPress(const PointerEvent&) {}
    virtual void OnPointerRelease(const PointerEvent&) {}
    virtual void OnPointerTap(const PointerEvent&) {}
    virtual void OnPointerCancel() {}
    // While pressed: whether the pointer is over this handler now.
    virtual void OnPointerHover(bool over) { (void)over; }

    virtual bool WantsDrag() const { return false; }
    // How far (design pixels) a press must move before it becomes a drag.
    virtual float DragThreshold() const { return 20.0f; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

}  // namespace ph
