#pragma once

#include <vector>

#include "platform/render/Affine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Camera;

enum class CanvasMode {
    // Drawn over everything, in screen coordinates (design pixels).
    ScreenOverlay = 0,
    // Drawn by `camera`, sorted with the world's sprites by sorting order,
    // `planeDistance` in front of it; it always fills the camera's view, so
    // when the camera moves or zooms the canvas follows. Its objects have
    // world positions (a tween of a world position lands where it should).
    Camera = 1,
};

// The root of a UI tree: its object's rectangle is the whole design area
// (1080x1920) and its children lay out inside it. The canvas places its own
// object each layout (in the overlay's screen space, or in front of its
// camera), so its transform is not authored. A canvas in camera mode without
// a camera draws as an overlay.
//
// Canvases draw in ascending sorting order, children after their parents
// and in hierarchy order. A canvas below another canvas draws as part of it.
class Canvas : public Component {
  public:
    CanvasMode renderMode = CanvasMode::ScreenOverlay;
    Handle<Camera> camera;
    int sortingOrder = 0;
    float planeDistance = 100.0f;

    void SetCamera(Camera* c);
    // In camera mode with a camera that exists.
    Camera* drawingCamera() const;
    bool isOverlay() const { return drawingCamera() == nullptr; }
    // The canvas's space (where its objects' placements are) from screen
    // coordinates, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The canvas's own placement in its space, from the last layout.
    const Affine& rootPlacement() const { return root_; }
    // Whether this canvas is the top-most one of its tree.
    bool isRoot() const;

    // Enabled canvases of the running scenes.
    static const std::vector<Canvas*>& All();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiLayout;
    Affine root_;
};

}  // namespace ph
