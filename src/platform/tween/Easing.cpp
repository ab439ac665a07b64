/*
 * Maps tween progress to eased progress by closed formulas, one per curve. Evaluate settles both
 * ends first, so the formulas only see values strictly between 0 and 1. Each Out curve is its In
 * curve turned around, 1 - In(1 - t), and each InOut curve passes through 0.5 at half time.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace ph {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The divisor splits the play at about 0.364, 0.727 and 0.909. As n is d squared, each arc meets
// the next at 1; between them the value dips to 0.75, 0.9375 and 0.984375, each dip a quarter of
// the one before.
float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last, landing on 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOutBack(float t) {
    // The overshoot is widened for the two halves so each half swings as far
    // as a whole in- or out-curve does.
    constexpr float s = Easing::kBackOvershoot * 1.525f;
    // Both halves give 0.5 at the middle. At t = 0.25, u is 0.5 and the result is about -0.1,
    // below the start.
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

}  // namespace

// The negated test that comes first sends NaN to 0 as well.
float Easing::Evaluate(Ease ease, float t) {
    // Exact ends whatever the curve, so a tween lands exactly on its values.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kBackOvershoot;
    // Elastic rings with a period of 0.3 of the play (0.45 for InOut).
    constexpr float elastic = 2.0f * kPi / 3.0f;
    // InOut advances at 20t, so a wave takes 4.5 / 20 = 0.225 of the whole play, which is 0.45 of
    // one half.
    constexpr float elasticInOut = 2.0f * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            // u runs from -1 to 0 and the odd power keeps its sign, so 1 is added: t = 0.5 gives
            // 0.875.
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return u * u * u / 2.0f + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            // The even power drops the sign of u, so it is subtracted here: t = 0.5 gives 0.9375.
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            // At 0 this would be 2^-10, about 0.001, so the exact start comes from the early
            // return.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return (1.0f - std::sqrt(1.0f - u * u)) / 2.0f;
            }
            // u falls from 1 to 0 over this half: t = 0.7 gives u = 0.6 and a result of 0.9.
            float u = -2.0f * t + 2.0f;
            return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
        }
        case Ease::InBack:
            // Negative until t passes s / (s + 1), about 0.63; t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays the bounce backward at half size: t = 0.25 takes
            // OutBounce(0.5), about 0.766, and gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * elastic);
        case Ease::OutElastic:
            // The 0.75 shift puts the sine at -1 for t = 0, so the curve leaves 0 without a jump.
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * elastic) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the wave is -1, so both branches give 0.5.
            float wave = std::sin((20.0f * t - 11.125f) * elasticInOut);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                            : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "?";
}

}  // namespace ph
