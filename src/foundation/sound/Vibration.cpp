/*
 * Gives short vibrations through the platform's vibrator, gated by the player's setting and by
 * what Init found out about the phone. Init must run before a pulse can be felt, because
 * vibratorReady starts false. The setting listener is installed during static initialisation and
 * keeps vibrateOn current afterwards.
 */
#include "foundation/sound/Vibration.h"

#include <charconv>

#include "foundation/progress/SettingsListeners.h"
#include "foundation/progress/UserData.h"
#include "platform/log/Log.h"
#include "platform/services/Vibrator.h"

namespace ph {
namespace {

// The API level from which a vibration is a one-shot effect object.
constexpr int kOneShotEffectApiLevel = 26;
constexpr long kPeekMilliseconds = 100;
constexpr int kDefaultAmplitude = -1;

void ListenToSetting() {
    SettingsListeners::SetVibrate([](bool on) { Vibration::vibrateOn = on; });
}

// The vibration switch reaches the on-flag from the start, before Init.
[[maybe_unused]] const bool kListening = [] {
    ListenToSetting();
    return true;
}();

}  // namespace

int Vibration::ApiLevelOf(const std::string& operatingSystem) {
    size_t at = operatingSystem.find("API-");
    if (at == std::string::npos) return 0;
    // At most two characters are taken and parsing stops at the first non-digit: "API-33" gives
    // 33, "API-9)" gives 9. Nothing after the dash fails to parse and gives 0.
    std::string digits = operatingSystem.substr(at + 4, 2);
    int level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    (void)end;
    return ec == std::errc() && level > 0 ? level : 0;
}

void Vibration::Init() {
    // This comes before the initialized check, so a repeated Init still installs the listener
    // again.
    ListenToSetting();
    if (initialized) return;
    Vibrator& vibrator = Vibrator::Current();
    if (vibrator.isMobilePlatform()) {
        apiLevel = ApiLevelOf(vibrator.operatingSystem());
        vibratorReady = vibrator.Connect(apiLevel);
        if (!vibratorReady) Log::Warning("The vibrator service cannot be reached; no haptics");
    } else {
        apiLevel = 0;
    }
    vibrateOn = UserData::vibrateOn();
    initialized = true;
}

void Vibration::VibratePeek() {
    if (vibrateOn && Vibrator::Current().isMobilePlatform()) VibrateAndroid(kPeekMilliseconds);
}

// The player's setting is not checked here; VibratePeek does that before it calls.
void Vibration::VibrateAndroid(long milliseconds) {
    Vibrator& vibrator = Vibrator::Current();
    if (!vibrator.isMobilePlatform() || !vibratorReady) return;
    // Level 25 takes the plain call and 26 the one-shot effect. An unreadable level is 0 and so
    // takes the plain call.
    if (apiLevel < kOneShotEffectApiLevel) {
        vibrator.Vibrate(milliseconds);
    } else {
        vibrator.VibrateOneShot(milliseconds, kDefaultAmplitude);
    }
}

}  // namespace ph
