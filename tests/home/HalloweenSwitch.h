#pragma once

#include "services/bridge/GameServiceController.h"

namespace ph::test {

// Turns the seasonal event's switch to `on` where the game reads it, for the
// life of this object; the value before is put back afterwards, so one test
// cannot leave the event off for the next.
class HalloweenSwitch {
  public:
    explicit HalloweenSwitch(bool on) {
        GameServiceController* root = GameServiceController::instance();
        if (!root || !root->gameConfig) return;
        flag_ = &root->gameConfig->remoteConfig.isEnableHalloween;
        before_ = *flag_;
        *flag_ = on;
    }
    ~HalloweenSwitch() {
        if (flag_) *flag_ = before_;
    }
    HalloweenSwitch(const HalloweenSwitch&) = delete;
    HalloweenSwitch& operator=(const HalloweenSwitch&) = delete;

    bool valid() const { return flag_ != nullptr; }

  private:
    bool* flag_ = nullptr;
    bool before_ = true;
};

}  // namespace ph::test
