/*
 * Keeps the process's one Vibrator, a VibratorDesktop made on first use, until Install replaces
 * it.
 */
#include "platform/services/Vibrator.h"

#include "platform/services/VibratorDesktop.h"

namespace ph {
namespace {
std::unique_ptr<Vibrator>& Slot() {
    static std::unique_ptr<Vibrator> vibrator = std::make_unique<VibratorDesktop>();
    return vibrator;
}
}  // namespace

Vibrator& Vibrator::Current() {
    return *Slot();
}

void Vibrator::Install(std::unique_ptr<Vibrator> vibrator) {
    // Null brings back a desktop one, so Current never dereferences an empty slot; references to
    // the previous vibrator end here.
    Slot() = vibrator ? std::move(vibrator) : std::make_unique<VibratorDesktop>();
}

}  // namespace ph
