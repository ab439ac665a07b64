/*
 * Reads the system clock as fractional seconds and adds one process-wide offset, which SetOffset
 * replaces rather than adds to.
 */
#include "platform/time/DeviceClock.h"

#include <chrono>

namespace ph {
namespace {
double gOffset = 0.0;
}

double DeviceClock::Now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() + gOffset;
}

void DeviceClock::SetOffset(double seconds) {
    gOffset = seconds;
}

double DeviceClock::offset() {
    return gOffset;
}

}  // namespace ph
