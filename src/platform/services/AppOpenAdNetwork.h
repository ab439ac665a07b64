#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/ApplicationState.h"

namespace ph {

// What an impression paid: `valueMicros` millionths of one unit of
// `currencyCode` (15000 with "USD" is 0.015 dollars).
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AppOpenAdError {
    int code = 0;
    std::string message;
};

// One loaded app-open ad. Its events reach the handlers set here on the main
// thread, in a later frame than the call that caused them.
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;

    // What the network says about the load ("network LocalAppOpenAdNetwork, ...").
    virtual std::string ResponseInfo() const = 0;
    virtual void Show() = 0;
    // Lets go of the ad; its events stop.
    virtual void Destroy() = 0;

    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onAdDidDismissFullScreenContent;
    std::function<void(const AppOpenAdError&)> onAdFailedToPresentFullScreenContent;
};

// The app-open ad SDK, separate from the mediation SDK: it loads app-open
// ads and tells when the application comes to the foreground or goes to the
// background. Every answer arrives on the main thread, never from inside the
// call that asked.
class AppOpenAdNetwork {
  public:
    virtual ~AppOpenAdNetwork() = default;

    using LoadDone =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error)>;

    virtual void Initialize(std::function<void()> done) = 0;
    // `done` gets the ad, or an error (or, from a faulty SDK, neither).
    virtual void Load(const std::string& adUnitId, LoadDone done) = 0;

    // The application-state notifier; returns an id for UnsubscribeAppState.
    virtual int SubscribeAppState(std::function<void(AppState)> handler) = 0;
    virtual void UnsubscribeAppState(int id) = 0;

    // The SDK of the running engine (see ServicesModule).
    static AppOpenAdNetwork& Current();
};

}  // namespace ph
