#pragma once

#include <functional>

namespace ph {

// The social network's app-events client: it is initialised once, told when
// the app is activated (launched) and whether advertiser tracking is allowed.
// While the social SDK covers the game (a login dialog, say) it calls the
// visibility handler with false, and with true when the game shows again.
class SocialAppEvents {
  public:
    virtual ~SocialAppEvents() = default;

    virtual bool IsInitialized() const = 0;
    // `onInitialized` runs on the main thread when initialisation has ended,
    // whatever its outcome (ask IsInitialized).
    virtual void Init(std::function<void()> onInitialized,
                      std::function<void(bool isGameShown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;

    // The social client of the running engine (see ServicesModule).
    static SocialAppEvents& Current();
};

}  // namespace ph
