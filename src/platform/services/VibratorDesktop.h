#pragma once

#include "platform/services/Vibrator.h"

namespace ph {

// A desktop computer has no vibrator: this is not a mobile platform, so the
// game skips its haptic pulses before they get here. Vibrating does nothing.
class VibratorDesktop : public Vibrator {
  public:
    bool isMobilePlatform() const override { return false; }
    std::string operatingSystem() const override;  // e.g. "Linux 6.1.0-18-amd64 x86_64"
    bool Connect(int) override { return true; }
    void Vibrate(long) override {}
    void VibrateOneShot(long, int) override {}
};

}  // namespace ph
