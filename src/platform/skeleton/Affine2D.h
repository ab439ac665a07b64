#pragma once

#include "platform/core/Vec2.h"

namespace ph {

struct Affine;

// A flat affine placement used for bones: a 2x2 linear part and a
// translation. A point p maps to (a * p.x + b * p.y + x, c * p.x + d * p.y + y).
// Bones compose these down the skeleton once per pose; drawing converts the
// result to the renderer's Affine once per attachment.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;
    float x = 0, y = 0;

    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2D FromLocal(float px, float py, float rotationDegrees, float scaleX,
                              float scaleY);

    Affine2D operator*(const Affine2D& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Vec2 translation() const { return {x, y}; }
    // The angle of the local x axis, in degrees.
    float RotationDegrees() const;
    // The lengths of the local axes, the y one negative when the placement mirrors.
    Vec2 Scale() const;
    // The same placement for the renderer (z untouched).
    Affine ToAffine() const;
};

}  // namespace ph
