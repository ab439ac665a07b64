#pragma once

#include <string>

namespace ph {

// The game's haptics: one short pulse, given only on a phone and only while
// the player has vibration on. The phone's vibrator service is reached
// through the platform's Vibrator (the handles it keeps are the current
// activity, the application context, the vibrator service and, from API
// level 26, the one-shot effect class).
class Vibration {
  public:
    static inline bool vibrateOn = true;
    static inline bool initialized = false;
    // Filled by Init on a phone; 0 elsewhere.
    static inline int apiLevel = 0;
    // The vibrator service was reached in Init.
    static inline bool vibratorReady = false;

    // Once per launch: reaches the vibrator service on a phone and reads the
    // player's vibration setting. Later calls do nothing.
    static void Init();
    // The one haptic of the game: 100 ms when vibration is on, on a phone.
    static void VibratePeek();
    // A one-shot vibration of that length, on a phone only.
    static void VibrateAndroid(long milliseconds);

    // The Android API level in an operating-system description: the two
    // characters after "API-" as a number ("Android OS 13 / API-33 (...)" is
    // 33); 0 when there is no such number.
    static int ApiLevelOf(const std::string& operatingSystem);
};

}  // namespace ph
