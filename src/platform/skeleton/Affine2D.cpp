/*
 * Turns a bone's position, turn and scale into a flat matrix, chains such matrices from parent to
 * child, and reads angle and scale back out.
 */
#include "platform/skeleton/Affine2D.h"

#include <cmath>
#include <numbers>

#include "platform/render/Affine.h"

namespace ph {

Affine2D Affine2D::FromLocal(float px, float py, float rotationDegrees, float scaleX,
                             float scaleY) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Affine2D m;
    m.a = cs * scaleX;
    m.b = -sn * scaleY;
    m.c = sn * scaleX;
    m.d = cs * scaleY;
    m.x = px;
    m.y = py;
    return m;
}

// Applies o first and then this placement, so the parent stands on the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.x = a * o.x + b * o.y + x;
    r.y = c * o.x + d * o.y + y;
    return r;
}

float Affine2D::RotationDegrees() const {
    return std::atan2(c, a) * 180.0f / std::numbers::pi_v<float>;
}

Vec2 Affine2D::Scale() const {
    const float sx = std::sqrt(a * a + c * c);
    float sy = std::sqrt(b * b + d * d);
    // A negative determinant means mirroring, reported on y: scale (-1, 1) reads back as (1, -1)
    // with a half turn.
    if (a * d - b * c < 0) sy = -sy;
    return {sx, sy};
}

Affine Affine2D::ToAffine() const {
    Affine r;
    // The renderer's rows hold the mapped axes, so the 2x2 part goes in transposed.
    r.m[0][0] = a;
    r.m[0][1] = c;
    r.m[1][0] = b;
    r.m[1][1] = d;
    r.t = {x, y, 0.0f};
    return r;
}

}  // namespace ph
