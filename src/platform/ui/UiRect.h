#pragma once

#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace ph {

class Canvas;

// The rectangle of a UI object inside its parent's rectangle (the canvas at
// the top, 1080x1920 design pixels).
//
//   anchorMin, anchorMax  points of the parent's rectangle (0..1 on each axis)
//                         that this one hangs from; equal on an axis: a fixed
//                         size, apart: the rectangle stretches with the parent.
//   pivot                 the point of this rectangle (0..1) that sits at the
//                         object's position and that it scales and turns about.
//   anchoredPosition      the pivot's offset from the anchor point (the point
//                         between the anchors, weighted by the pivot).
//   size                  the rectangle's size on an axis with equal anchors;
//                         on a stretched axis, what is added to the anchors' span.
//
// The object's local position and the anchored position are two views of the
// same place: setting either moves the object (a tween of the local position
// works as well as one of the anchored position). Rotation and scale are the
// object's own.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // As authored; read and write it through AnchoredPosition / SetAnchoredPosition.
    Vec2 anchoredPosition{};
    Vec2 size{100.0f, 100.0f};

    // The rectangle of `object`, added when it has none.
    static UiRect* Of(SceneObject* object);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }
    // Anchors together at `anchor`, the same pivot, keeping nothing else.
    void SetAnchors(Vec2 min, Vec2 max);
    // Fills the parent (anchors 0..1, no size added, centred).
    void Stretch();

    // Its size now (after stretching), and its rectangle in its own local
    // space (pivot at the origin).
    Vec2 RectSize() const;
    Rect LocalRect() const;
    // The parent's rectangle in the parent's local space (the canvas's for a
    // top-level object; a parent without a UiRect counts as a point).
    Rect ParentRect() const;
    // The same inside a parent whose rectangle is `parentRect` (for walks
    // down the tree, which know it without looking up).
    Vec2 SizeWithin(const Rect& parentRect) const;
    Rect RectWithin(const Rect& parentRect) const;

    // Where its local space lies in the canvas's space (design pixels for an
    // overlay canvas, world units for a camera canvas), as things are now.
    Affine CanvasPlacement() const;
    // The corners of the rectangle in screen coordinates, as things are now:
    // lower-left, lower-right, upper-right, upper-left.
    void ScreenCorners(Vec2 out[4]) const;
    // The centre of the rectangle on the screen: where a tap hits it.
    Vec2 ScreenCenter() const;
    Canvas* canvas() const;

    void OnCreate() override;
    void OnEnable() override;

  private:
    friend class UiLayout;
    // Writes the local position from the anchored one, or the other way when
    // the object was moved since the last write. Sync finds the parent's
    // rectangle by walking up; the layout, which walks down, hands it over.
    void Sync();
    void SyncWithin(const Rect& parentRect);

    Vec2 written_{};
    bool hasWritten_ = false;
};

}  // namespace ph
