#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenMath.h"

namespace ph {

// A tween of one value read through a getter and written through a setter.
// `angles` makes an absolute end of an angle (float or Vec3 of degrees) move
// the short way round.
template <class T>
class ValueTween : public TweenCore {
  public:
    using Math = TweenMath<T>;

    ValueTween(TweenTarget t, std::function<T()> get, std::function<void(T)> set, T end, float d,
               bool angles = false)
        : TweenCore(std::move(t), d),
          getter_(std::move(get)),
          setter_(std::move(set)),
          given_(end),
          angles_(angles) {}

    bool ApplyFrom() override {
        if (started || !TargetsAlive()) return false;
        T current = getter_();
        T from = relative ? Math::Add(current, given_) : given_;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>) {
            if (angles_ && !relative) from = ShortestAngleEnd(current, from);
        }
        start_ = from;
        end_ = current;
        hasFrom_ = true;
        setter_(from);
        return true;
    }

  protected:
    void Capture() override {
        if (hasFrom_) return;  // both ends fixed when the tween was turned around
        start_ = getter_();
        end_ = relative ? Math::Add(start_, given_) : given_;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>) {
            if (angles_ && !relative) end_ = ShortestAngleEnd(start_, end_);
        }
    }

    void Apply(int loop, float eased) override {
        T from = start_;
        T to = end_;
        if (loopMode == LoopMode::Incremental && loop > 0) {
            T shift = Math::Times(Math::Sub(end_, start_), loop);
            from = Math::Add(from, shift);
            to = Math::Add(to, shift);
        }
        setter_(Math::Lerp(from, to, eased));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T given_;
    T start_{};
    T end_{};
    bool angles_ = false;
    bool hasFrom_ = false;
};

}  // namespace ph
