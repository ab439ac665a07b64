#pragma once

#include <functional>

namespace ph {

// Where the settings switches reach the players of sound, music and haptics.
// The sound manager registers its sound and music callbacks while its
// instance exists (and clears them when it goes); the vibration switch
// registers its on-flag setter. UserData's soundOn, musicOn and vibrateOn
// setters call the registered callback with the new value first, then store
// it. An empty slot is skipped: the value is still stored, and the player
// applies it when it starts.
class SettingsListeners {
  public:
    using Callback = std::function<void(bool)>;

    // Replaces the slot's callback; an empty callback clears it.
    static void SetSound(Callback callback);
    static void SetMusic(Callback callback);
    static void SetVibrate(Callback callback);
    static void ClearAll();

    static void NotifySound(bool on);
    static void NotifyMusic(bool on);
    static void NotifyVibrate(bool on);
};

}  // namespace ph
