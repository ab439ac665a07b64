/*
 * A three-float vector whose arithmetic works component by component. The binary operators return
 * new values, so they chain, while the compound ones change the vector in place. Length and
 * Distance take a square root.
 */
#pragma once

#include <cmath>

#include "platform/core/Vec2.h"

namespace ph {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 doesn't turn into a Vec3 unnoticed with z at 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison with no tolerance: 0 equals -0, and a vector holding NaN is unequal even to
    // itself.
    constexpr bool operator==(const Vec3&) const = default;

    // Component-wise product and quotient (scales).
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 InverseScale(Vec3 a, Vec3 b) {
        // A divisor within 1e-12 of zero gives 0 instead of infinity or NaN: (6, 4, 5) over (2, 0,
        // 1) is (3, 0, 5). Scale can't bring back a component lost this way.
        auto div = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; };
        return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        // Order matters: x cross y gives (0, 0, 1), y cross x gives (0, 0, -1).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace ph
