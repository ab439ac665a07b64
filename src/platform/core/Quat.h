#pragma once

#include "platform/core/Vec3.h"

namespace ph {

// A rotation. Angles in degrees; Euler angles are applied z first, then x, then
// y (so a 2D turn in the screen plane is just the z angle).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quat Identity() { return {}; }
    static Quat FromEuler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 ToEuler() const;  // each angle in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quat Normalized() const;
};

}  // namespace ph
