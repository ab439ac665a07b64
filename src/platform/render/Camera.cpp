/*
 * Keeps the list of enabled cameras and converts between world units and the design screen.
 * OnEnable() and OnDisable() edit one shared list, which Main() and All() read. The conversions
 * use one mapping: the camera's position lands at the middle of the screen, and the half extents
 * reach its edges.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// 1080 / 1920 is 0.5625, so a size of 9.6 shows 5.4 units to each side.
constexpr float kAspect = Letterbox::kDesignWidth / Letterbox::kDesignHeight;
}  // namespace

PH_REGISTER_COMPONENT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clearBackground", &Camera::clearBackground);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::Main() {
    const auto& all = Enabled();
    for (Camera* c : all) {
        if (c->object()->CompareTag("MainCamera")) return c;
    }
    return all.empty() ? nullptr : all.front();
}

// This refers to the live list, so a caller that reorders it, or may toggle cameras while looping,
// needs a copy.
const std::vector<Camera*>& Camera::All() {
    return Enabled();
}

void Camera::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::halfWidth() const {
    return orthographicSize * kAspect;
}

Rect Camera::WorldView() const {
    Vec2 c = object()->position().xy();
    Vec2 half{halfWidth(), halfHeight()};
    return {c - half, c + half};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    Vec3 p = object()->position();
    // With a half width of 5.4, screen x 810 is 0.75 of the width, so the point lies 2.7 units
    // right of the camera.
    float x = p.x + (screen.x / Letterbox::kDesignWidth - 0.5f) * 2.0f * halfWidth();
    float y = p.y + (screen.y / Letterbox::kDesignHeight - 0.5f) * 2.0f * halfHeight();
    return {x, y, p.z + screen.z};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    return ScreenToWorld(Vec3(screen, 0.0f)).xy();
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    Vec3 p = object()->position();
    float hw = halfWidth();
    float hh = halfHeight();
    // A size of zero or less would divide by zero or mirror the view, so the axis collapses to 0.
    float x = hw > 0 ? ((world.x - p.x) / (2.0f * hw) + 0.5f) * Letterbox::kDesignWidth : 0.0f;
    float y = hh > 0 ? ((world.y - p.y) / (2.0f * hh) + 0.5f) * Letterbox::kDesignHeight : 0.0f;
    return {x, y, world.z - p.z};
}

Affine Camera::WorldToScreenAffine() const {
    Vec3 p = object()->position();
    float sx = halfWidth() > 0 ? Letterbox::kDesignWidth / (2.0f * halfWidth()) : 0.0f;
    float sy = halfHeight() > 0 ? Letterbox::kDesignHeight / (2.0f * halfHeight()) : 0.0f;
    Affine a;
    a.m[0][0] = sx;
    a.m[1][1] = sy;
    // At size 9.6 the scale is 100; a camera at x 2 gives 540 - 200 = 340, so world x 2 lands on
    // 540, the centre.
    a.t = {Letterbox::kDesignWidth * 0.5f - p.x * sx, Letterbox::kDesignHeight * 0.5f - p.y * sy,
           0.0f};
    return a;
}

}  // namespace ph
