#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"

namespace ph {

class TweenCore;

// How a tween with several loops plays each loop after the first.
enum class LoopMode {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards, then forwards, ... (the ease is mirrored too)
    Incremental,  // each loop starts where the previous ended and moves as far again
};

// A handle to a tween made by Tweens (or a Sequence). It is small and cheap to
// copy; it does not own the tween, which runs in the engine's tween phase
// until it completes, is killed or its target is destroyed. A handle to a
// tween that is no longer running is harmless: every call does nothing.
//
// Configure a tween right after making it, before the next frame runs it:
//
//   Tweens::MoveLocalX(pin, -30.0f, 0.75f).AsRelative().WithEase(Ease::Linear);
//
// Callbacks run on the main thread in the tween phase of the frame. A tween
// whose target is destroyed runs none of them any more.
class Tween {
  public:
    static constexpr int kForever = -1;

    Tween() = default;

    Tween WithEase(Ease ease);
    // Waits this many seconds (in the tween's own time) before the first loop.
    Tween WithDelay(float seconds);
    // `count` plays in all (1 = once), or kForever.
    Tween WithLoops(int count, LoopMode mode = LoopMode::Restart);
    // The end value is an offset from the value at the start.
    Tween AsRelative(bool relative = true);
    // Plays from the given value to the current one. The target jumps to the
    // given value at once (so it does not show its resting value during a
    // delay); with AsRelative set before this call, the given value is an
    // offset from the current one.
    Tween AsFrom();
    // Counts unscaled time (runs while the game's time scale is 0) instead of
    // the default scaled time.
    Tween InUnscaledTime(bool unscaled = true);

    // Once, when the first loop begins (after the delay).
    Tween WhenStarted(std::function<void()> callback);
    // After every update that set the value (the last one included).
    Tween WhenStepped(std::function<void()> callback);
    // Once, after the last loop ends. Never for a killed tween, for a tween
    // looping forever, or for a tween whose target was destroyed.
    Tween WhenCompleted(std::function<void()> callback);

    // Stops the tween where it is; its completion does not run.
    void Kill();
    // Jumps to the end value (for a tween looping forever, the end of the
    // current loop), runs the completion and stops.
    void Complete();
    // True while the tween is waiting or playing and its target exists.
    bool IsActive() const;
    // Seconds of one loop, without the delay; 0 for a tween no longer running.
    float Duration() const;

    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

  protected:
    friend class TweenRunner;
    friend class Sequence;
    explicit Tween(std::uint64_t id) : id_(id) {}
    TweenCore* Core() const;

  private:
    std::uint64_t id_ = 0;
};

}  // namespace ph
