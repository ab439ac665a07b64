#pragma once

#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace ph {

// The arithmetic a tween needs on the kinds of value it animates: sums and
// differences (relative ends, incremental loops) and interpolation that lands
// exactly on both ends.
template <class T>
struct TweenMath {
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Times(T a, int n) { return a * static_cast<float>(n); }
    static T Lerp(T a, T b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return a + (b - a) * t;
    }
};

template <>
struct TweenMath<int> {
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Times(int a, int n) { return a * n; }
    // Rounded to the nearest whole number, halves away from zero.
    static int Lerp(int a, int b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        double v = a + (static_cast<double>(b) - a) * t;
        return static_cast<int>(std::lround(v));
    }
};

template <>
struct TweenMath<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Times(Color a, int n) {
        float f = static_cast<float>(n);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
    static Color Lerp(Color a, Color b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return Color::Lerp(a, b, t);
    }
};

// For angle values: the end moved by whole turns so that the way from `start`
// is at most half a turn.
inline float ShortestAngleEnd(float start, float end) {
    float delta = std::remainder(end - start, 360.0f);  // in -180..180
    return start + delta;
}
inline Vec3 ShortestAngleEnd(Vec3 start, Vec3 end) {
    return {ShortestAngleEnd(start.x, end.x), ShortestAngleEnd(start.y, end.y),
            ShortestAngleEnd(start.z, end.z)};
}

}  // namespace ph
