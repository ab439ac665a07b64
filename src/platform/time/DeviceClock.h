#pragma once

namespace ph {

// The device's wall clock, in seconds since 1970 (UTC), for rules measured
// in real hours rather than game time (how long a loaded ad stays valid).
// Tests move it forward with an offset instead of waiting; headless runs
// start with no offset.
class DeviceClock {
  public:
    DeviceClock() = delete;

    static double Now();
    static void SetOffset(double seconds);
    static double offset();
};

}  // namespace ph
