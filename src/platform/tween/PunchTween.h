#pragma once

#include <functional>

#include "platform/core/Vec3.h"
#include "platform/tween/TweenCore.h"

namespace ph {

// Swings a Vec3 away from its value and back, `vibrato` times, each swing
// smaller than the last, ending exactly on the value it started from.
class PunchTween : public TweenCore {
  public:
    PunchTween(TweenTarget owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
               Vec3 strength, float seconds, int vibrato, float elasticity);

    // How far along `strength` the value is at progress `t` (0..1): a sine
    // of `vibrato` periods under a straight fade to nothing, its backward half
    // waves shortened by `elasticity`. Exactly 0 at both ends.
    static float Wave(float t, int vibrato, float elasticity);

  protected:
    void Capture() override;
    void Apply(int loop, float eased) override;

  private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    Vec3 strength_;
    Vec3 rest_{};
    int vibrato_;
    float elasticity_;
};

}  // namespace ph
