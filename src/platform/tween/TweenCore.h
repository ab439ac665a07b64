#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace ph {

// The running state of one tween, shared by every kind (values, punches,
// sequences). Its timeline is measured in seconds since the tween was made:
// first `delay`, then `loops` plays of `duration` each. GoTo puts the tween at
// any point of that timeline, forwards or (inside a yoyo sequence) backwards.
class TweenCore {
  public:
    TweenCore(TweenTarget target, float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    std::uint64_t id = 0;
    TweenTarget target;
    Ease ease = Easing::kDefault;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // or Tween::kForever
    LoopMode loopMode = LoopMode::Restart;
    bool relative = false;
    bool unscaled = false;
    std::function<void()> onStarted;
    std::function<void()> onStepped;
    std::function<void()> onCompleted;

    // --- run state (kept by the runner and by sequences) ---
    bool killed = false;      // killed, completed or dropped: never touched again
    bool inSequence = false;  // driven by a sequence, not by the runner
    unsigned long long madeInFrame = 0;
    double elapsed = 0.0;            // own clock while run by the runner
    bool started = false;            // start values read, started callback run
    bool busy = false;               // the runner is moving it (its callbacks are running)
    bool completeRequested = false;  // Complete() was called from its own callback

    // Plays counted for the timeline: a forever loop counts once inside a
    // sequence, and a tween without length plays once.
    int FiniteLoops() const;
    bool LoopsForever() const { return loops == Tween::kForever && duration > 0.0f && !inSequence; }
    // Delay plus all plays; for a forever tween, the delay plus one play.
    double TimelineLength() const;

    // Puts the tween at `local` seconds of its timeline, applying the value
    // there. Returns true at (or past) the end of a tween that does not loop
    // forever. Runs the started and stepped callbacks.
    virtual bool GoTo(double local);
    // Makes a forever tween end with the loop it is in, so it can complete.
    void EndWithCurrentLoop();

    // Every target this tween writes is still alive.
    virtual bool TargetsAlive() const { return target.alive(); }
    // This tween (or one inside it) animates `other`.
    virtual bool Animates(const TweenTarget& other) const {
        return !other.empty() && target == other;
    }
    // Jumps to the "from" value and swaps the ends; false if this kind has none.
    virtual bool ApplyFrom() { return false; }
    // Forgets the start values, so the next play reads them afresh.
    virtual void Forget() { started = false; }

  protected:
    // Reads the start values (and works out the end values).
    virtual void Capture() {}
    // Sets the value for loop `loop` at eased progress `eased` (0 start, 1 end).
    virtual void Apply(int loop, float eased) {
        (void)loop;
        (void)eased;
    }
    // Which loop `t` seconds after the delay falls in, and how far into it.
    struct LoopPoint {
        int loop = 0;
        double progress = 0.0;  // 0..1 through that loop, before yoyo mirroring
        bool atEnd = false;
    };
    LoopPoint Locate(double t) const;
    // Progress on the curve for a point: mirrored on the backward loops of a yoyo.
    double Directed(const LoopPoint& point) const;
    // Runs the start capture and callback the first time; false if that killed
    // the tween or its target.
    bool EnsureStarted();
};

}  // namespace ph
