#include "platform/core/Quat.h"

#include <cmath>
#include <numbers>

namespace ph {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float a) {
    // fmod gives back any angle in (-360, 360), where nearly all are, as it
    // is; it is left out there, as it is slow.
    if (!(a > -360.0f && a < 360.0f)) a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Values a hair under 360 come from rounding of 0.
    if (a > 359.9995f) a = 0.0f;
    return a;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = axis.Length();
    if (len < 1e-9f) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
    // q = qy * qx * qz: z applied first.
    Quat qx = AngleAxis(d.x, {1, 0, 0});
    Quat qy = AngleAxis(d.y, {0, 1, 0});
    Quat qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return {};
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::ToEuler() const {
    // Inverse of R = Ry * Rx * Rz. With the rotation matrix m:
    //   m12 = -sin(x); m02 = cos(x) sin(y); m22 = cos(x) cos(y)
    //   m10 = cos(x) sin(z); m11 = cos(x) cos(z)
    Quat q = Normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sx = -m12;
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float ax, ay, az;
    if (q.x == 0.0f && q.y == 0.0f) {
        // A turn in the screen plane only (every rotation of a 2D scene):
        // sx and m02 are zeros, whose asin and atan2 (over m22 = 1) are
        // those zeros themselves, sign and all; only z needs working out.
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ax = sx;
        ay = m02;
        az = std::atan2(m10, m11);
    } else if (std::fabs(sx) < 0.99999f) {
        ax = std::asin(sx);
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn into y.
        float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ax = std::asin(sx);
        ay = std::atan2(-m01 * sx, m00);
        az = 0.0f;
        (void)m01;
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

}  // namespace ph
