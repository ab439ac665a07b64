#pragma once

#include <functional>

namespace ph {

// What the start-up loading bar asks of the app-open ad: is one ready, and
// show it. The app-open ad controller implements it and installs itself;
// until one is installed no ad is ever ready, and start-up goes straight on.
class AppOpenAdGate {
  public:
    virtual ~AppOpenAdGate() = default;

    // True when an ad may be shown now.
    virtual bool IsReadyToShow() = 0;
    // Shows the ad if it is ready; true when it is shown. When it is,
    // `whenClosed` runs once, on the main thread, as the ad closes or fails
    // to present (so the game goes on after it).
    virtual bool DoShow(std::function<void()> whenClosed) = 0;

    // The installed gate, or null. Not owned: whoever installs a gate
    // uninstalls it (Install(nullptr)) before it goes away.
    static AppOpenAdGate* Installed() { return installed_; }
    static void Install(AppOpenAdGate* gate) { installed_ = gate; }

  private:
    static inline AppOpenAdGate* installed_ = nullptr;
};

}  // namespace ph
