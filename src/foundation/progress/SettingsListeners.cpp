/*
 * Holds one callback each for sound, music and vibration in a shared Slots object and calls the
 * matching one when it is notified. Setting a slot replaces what was there, so each setting has a
 * single listener at a time.
 */
#include "foundation/progress/SettingsListeners.h"

#include <utility>

namespace ph {
namespace {

struct Slots {
    SettingsListeners::Callback sound;
    SettingsListeners::Callback music;
    SettingsListeners::Callback vibrate;
};

// Built on the first call, so registration during another file's static initialisation finds it
// ready.
Slots& State() {
    static Slots slots;
    return slots;
}

void Notify(const SettingsListeners::Callback& callback, bool on) {
    // A copy, so a callback may replace or clear its own slot while it runs.
    if (SettingsListeners::Callback call = callback) call(on);
}

}  // namespace

void SettingsListeners::SetSound(Callback callback) {
    State().sound = std::move(callback);
}
void SettingsListeners::SetMusic(Callback callback) {
    State().music = std::move(callback);
}
void SettingsListeners::SetVibrate(Callback callback) {
    State().vibrate = std::move(callback);
}

void SettingsListeners::ClearAll() {
    State() = Slots{};
}

void SettingsListeners::NotifySound(bool on) {
    Notify(State().sound, on);
}
void SettingsListeners::NotifyMusic(bool on) {
    Notify(State().music, on);
}
void SettingsListeners::NotifyVibrate(bool on) {
    Notify(State().vibrate, on);
}

}  // namespace ph
