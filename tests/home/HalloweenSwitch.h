#pragma once

#include "services/bridge/GameServiceController.h"
#include "services/config/RemoteConfigController.h"

namespace ph::test {

// Turns the seasonal event's switch to `on` where the remote configuration
// keeps it (and the configuration asset's start value, for a service root
// that has not started yet), for the life of this object; the values before
// are put back afterwards, so one test cannot leave the event off for the next.
class HalloweenSwitch {
  public:
    explicit HalloweenSwitch(bool on) {
        GameServiceController* root = GameServiceController::instance();
        if (!root || !root->gameConfig) return;
        Set(&root->gameConfig->remoteConfig.isEnableHalloween, on, 0);
        if (RemoteConfigController* remote = root->configController()) {
            Set(&remote->isEnableHalloween, on, 1);
        }
    }
    ~HalloweenSwitch() {
        for (int i = 0; i < 2; ++i) {
            if (flags_[i]) *flags_[i] = before_[i];
        }
    }
    HalloweenSwitch(const HalloweenSwitch&) = delete;
    HalloweenSwitch& operator=(const HalloweenSwitch&) = delete;

    bool valid() const { return flags_[0] != nullptr; }

  private:
    void Set(bool* flag, bool on, int i) {
        flags_[i] = flag;
        before_[i] = *flag;
        *flag = on;
    }

    bool* flags_[2] = {nullptr, nullptr};
    bool before_[2] = {true, true};
};

}  // namespace ph::test
