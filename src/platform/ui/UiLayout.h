#pragma once

#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"

namespace ph {

class Canvas;
class Graphic;
class Painter;
class SceneObject;

// The walks over a canvas's tree: layout (each rectangle's size, its anchored
// and local positions, its placement in the canvas's space), drawing in
// hierarchy order, and finding the top-most graphic under a screen point.
class UiLayout {
  public:
    // Lays out every enabled canvas.
    static void LayoutAll();
    // Something the once-a-frame layout has not seen yet (a canvas or a
    // rectangle shown) asks for a layout before the next taps are routed.
    static void Invalidate();
    static bool invalid();
    static void Layout(Canvas& canvas);
    // Brings every rectangle under `root` (itself included, active or not)
    // in step with its parent now: sizes and local positions from anchored
    // positions. A new UI tree does this when its first rectangle is created,
    // so components created after it read settled local positions.
    static void SyncTree(SceneObject* root);
    // Draws one canvas with the painter already in the canvas's space.
    static int Draw(Canvas& canvas, Painter& painter);
    // The top-most graphic that catches the pointer at `screen` over every
    // canvas (overlays first, then camera canvases, each by sorting order
    // from the front); null when the point hits no UI.
    static Graphic* HitTest(Vec2 screen);
    // Where `object`'s local space lies in its canvas's space, now (walking
    // up to the canvas; identity outside a canvas).
    static Affine PlacementOf(const SceneObject* object);
    // Canvases from front to back, the order taps see them in.
    static std::vector<Canvas*> FrontToBack();

  private:
    static Graphic* HitTestCanvas(Canvas& canvas, Vec2 canvasPoint);
    static void SyncObject(SceneObject* object);
    static void LayoutObject(SceneObject* object, const Rect& parentArea);
};

}  // namespace ph
