#pragma once

#include <functional>
#include <string>

#include "platform/services/SocialAppEvents.h"

namespace ph {

// The social app-events client of a desktop build: initialisation ends after
// a short delay (with an application id from the settings it succeeds,
// without one it fails), activations and the tracking flag are counted and
// logged. It never covers the game by itself; SetGameShown plays the social
// SDK taking the screen and giving it back.
class LocalSocialAppEvents : public SocialAppEvents {
  public:
    LocalSocialAppEvents(std::string appId, float initDelaySeconds);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized,
              std::function<void(bool isGameShown)> onVisibilityChanged) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

    void Tick();

    // --- for tests ---
    int activationCount() const { return activations_; }
    bool advertiserTrackingEnabled() const { return tracking_; }
    bool initRequested() const { return initRequested_; }
    // Calls the visibility handler as the social SDK would.
    void SetGameShown(bool shown);

  private:
    std::string appId_;
    float initDelay_;
    bool initialized_ = false;
    bool initRequested_ = false;
    bool initPending_ = false;
    double initDue_ = 0.0;
    std::function<void()> onInitialized_;
    std::function<void(bool)> onVisibilityChanged_;
    int activations_ = 0;
    bool tracking_ = false;
};

}  // namespace ph
