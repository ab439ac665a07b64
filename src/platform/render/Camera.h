#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Layers.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace ph {

// An orthographic camera looking down the z axis from its object's position.
// It shows `orthographicSize` world units above and below its centre; the
// width follows the portrait design shape (1080:1920), since the screen is
// letterboxed to that shape. The camera's own rotation is not applied.
//
// Screen points are design pixels from the lower-left corner (see Letterbox).
// A screen point's z is a distance in front of the camera: ScreenToWorld with
// z = 10 gives the world point 10 units in front of it.
class Camera : public Component {
  public:
    // 100 design pixels per world unit at the default size.
    static constexpr float kDefaultOrthographicSize = 9.6f;

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor{0.56f, 0.84f, 0.96f, 1.0f};
    bool clearBackground = true;
    // Cameras draw in ascending depth; the lowest one clears the screen.
    int depth = 0;
    // Layers of the objects it draws.
    LayerMask cullingMask = Layers::kEverything;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    static Camera* Main();
    // Every enabled camera of the running scenes, in the order they were enabled.
    static const std::vector<Camera*>& All();

    float halfHeight() const { return orthographicSize; }
    float halfWidth() const;
    // The world rectangle it shows.
    Rect WorldView() const;

    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec3 WorldToScreen(Vec3 world) const;
    // World to screen coordinates, as an affine (x and y).
    Affine WorldToScreenAffine() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
