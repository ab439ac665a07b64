#pragma once

namespace ph {

// The easing curves a tween can follow. Each maps the progress of one play
// (0 at its start, 1 at its end) to how far the value has gone; "In" curves
// start slowly, "Out" curves end slowly, "InOut" do both. Back overshoots its
// ends (by the classic 1.70158), Elastic rings around them, Bounce bounces off
// the end. A tween that sets no ease uses OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Evaluates the easing curves. Every curve gives exactly 0 at 0 and exactly 1
// at 1; in between Back and Elastic leave the 0..1 range.
class Easing {
  public:
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr float kBackOvershoot = 1.70158f;

    // `t` is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
    // "OutBack" and the like; "?" for a value outside the enumeration.
    static const char* Name(Ease ease);
};

}  // namespace ph
