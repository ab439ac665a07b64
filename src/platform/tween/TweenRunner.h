#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/app/GameClock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace ph {

class TweenCore;

// Owns the running tweens and delayed calls of one engine and advances them
// once a frame. Tweens run in the order they were made. Callbacks may make,
// kill and complete tweens (their own too) and destroy objects: tweens are
// only freed after the update that ran them.
class TweenRunner {
  public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Takes a new tween and returns its handle. `frame` is the frame count at
    // which it was made: it first moves in the next frame.
    Tween Add(std::unique_ptr<TweenCore> tween, unsigned long long frame);
    // A tween the runner drives (not one inside a sequence), if still running.
    TweenCore* Find(std::uint64_t id) const;
    // Hands a tween over to a sequence: null (with a warning) if it is not a
    // running tween that has yet to begin.
    std::unique_ptr<TweenCore> Release(std::uint64_t id);

    void Kill(TweenCore& tween);
    // Completes it now, or right after its own update if it is in one.
    void Complete(TweenCore& tween);
    int KillTweensOf(const TweenTarget& target);
    bool IsTweening(const TweenTarget& target) const;
    int KillAll();
    int RunningCount() const;

    void AddDelayedCall(TweenTarget owner, double due, std::function<void()> callback);
    size_t delayedCallCount() const { return calls_.size(); }

    void Update(const GameClock& clock);

  private:
    struct DelayedCall {
        double due = 0.0;  // unscaled time
        std::uint64_t order = 0;
        TweenTarget owner;
        std::function<void()> callback;
    };

    // Marks it ended and runs its completion (unless its target is gone).
    void Finish(TweenCore& tween);
    // Ends it silently.
    void Drop(TweenCore& tween);
    // Frees ended tweens, unless some tween's update or callback is running.
    void Compact();
    void RunDelayedCalls(double unscaledNow);

    std::vector<std::unique_ptr<TweenCore>> tweens_;
    std::unordered_map<std::uint64_t, TweenCore*> byId_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextCallOrder_ = 0;
    bool ended_ = false;  // some slot holds an ended tween (or none)
    int depth_ = 0;       // updates and callbacks running (nothing is freed meanwhile)
};

}  // namespace ph
