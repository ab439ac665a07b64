#include "platform/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace ph {
namespace {

// One coordinate of the cubic Bezier from 0 to 1 with inner points p1, p2.
float BezierAt(float p1, float p2, float s) {
    const float inv = 1.0f - s;
    return 3.0f * inv * inv * s * p1 + 3.0f * inv * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
    const float inv = 1.0f - s;
    return 3.0f * inv * inv * p1 + 6.0f * inv * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

}  // namespace

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.type = Type::Bezier;
    // The time axis must move forward for the curve to be a function of time.
    c.cx1 = std::clamp(cx1, 0.0f, 1.0f);
    c.cx2 = std::clamp(cx2, 0.0f, 1.0f);
    c.cy1 = cy1;
    c.cy2 = cy2;
    return c;
}

float Curve::Apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier:
            break;
    }
    // Find the curve parameter s whose x is t: Newton steps from a good start,
    // falling back to bisection where the slope is flat. x(s) rises
    // monotonically because both control x values lie in 0..1.
    float s = t;
    for (int i = 0; i < 6; ++i) {
        const float err = BezierAt(cx1, cx2, s) - t;
        if (std::fabs(err) < 1e-5f) return BezierAt(cy1, cy2, s);
        const float slope = BezierSlope(cx1, cx2, s);
        if (std::fabs(slope) < 1e-4f) break;
        s = std::clamp(s - err / slope, 0.0f, 1.0f);
    }
    float lo = 0.0f, hi = 1.0f;
    s = t;
    for (int i = 0; i < 30; ++i) {
        const float x = BezierAt(cx1, cx2, s);
        if (std::fabs(x - t) < 1e-6f) break;
        if (x < t) {
            lo = s;
        } else {
            hi = s;
        }
        s = 0.5f * (lo + hi);
    }
    return BezierAt(cy1, cy2, s);
}

}  // namespace ph
