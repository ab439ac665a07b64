#pragma once

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace ph {

class UiRect;

// A window onto a larger `content` rectangle (a child) that the player drags
// to scroll, horizontally and/or vertically. What lies outside the view's own
// rectangle is clipped, for drawing and for taps. The content stays within
// its bounds (it cannot be dragged past its edges) and glides on after a
// flick when `inertia` is set. A press on a button inside becomes a drag
// (and no tap) once the finger moves more than `dragThreshold` pixels.
class ScrollView : public Component, public PointerHandler {
  public:
    Handle<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    float dragThreshold = 20.0f;

    // 0..1 on each axis: (0, 0) shows the content's lower-left end, (0, 1) its top.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnUpdate() override;
    bool WantsDrag() const override;
    float DragThreshold() const override { return dragThreshold; }
    void OnDragBegin(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDragEnd(const PointerEvent&) override;

  private:
    // Moves the content by a screen-space delta, within its bounds.
    void MoveContent(Vec2 screenDelta);
    void Clamp();
    Vec2 ScreenToContentParent(Vec2 screenDelta) const;

    Vec2 velocity_{};  // screen pixels per second
    bool dragging_ = false;
};

}  // namespace ph
