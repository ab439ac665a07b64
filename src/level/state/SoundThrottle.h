#pragma once

namespace ph {

class Component;

// The sounds a shower of pieces would otherwise stack. A shower sound (coin,
// item) plays at most once per 0.05 s, each time with a haptic tick that is
// given even when the sound is muted; a locked-out sound (fire meeting water)
// plays at most once per 3 s however many pieces ask for it.
class SoundThrottle {
  public:
    SoundThrottle() = delete;

    // When the scaled time has reached `nextPlay`: plays `effect` unless
    // `isMute`, gives the haptic tick and moves `nextPlay` 0.05 s on.
    static void PlayShower(int effect, bool isMute, float& nextPlay);
    // Unless `lockedOut`: plays `effect` and sets `lockedOut` for 3 s, on a
    // timer that ends with `owner` (which must hold `lockedOut`).
    static void PlayLockedOut(int effect, bool& lockedOut, Component& owner);
};

}  // namespace ph
