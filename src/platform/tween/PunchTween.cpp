/*
 * Adds a fading sine, scaled by strength, to the value read in Capture, so Capture has to come
 * before the first Apply.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ph {

PunchTween::PunchTween(TweenTarget owner, std::function<Vec3()> getter,
                       std::function<void(Vec3)> setter, Vec3 strength, float seconds, int vibrato,
                       float elasticity)
    : TweenCore(std::move(owner), seconds),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(std::max(vibrato, 1)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTween::Wave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    float swing = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    // An elasticity of 0 removes the backward swings and 1 leaves them whole.
    if (swing < 0.0f) swing *= elasticity;
    // With vibrato 1 and elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -0.125.
    return swing * (1.0f - t);
}

void PunchTween::Capture() {
    rest_ = getter_();
}

void PunchTween::Apply(int loop, float eased) {
    (void)loop;
    float w = Wave(eased, vibrato_, elasticity_);
    // At rest the value is set back exactly, not to rest + 0 * strength.
    setter_(w == 0.0f ? rest_ : rest_ + strength_ * w);
}

}  // namespace ph
