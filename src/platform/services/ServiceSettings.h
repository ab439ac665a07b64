#pragma once

#include <memory>
#include <string>

#include "platform/assets/ConfigAsset.h"

namespace ph {

// The settings of the outside-service clients: the publisher's account
// values (the mediation SDK key and the ad unit ids) and how the local
// clients behave (latencies, fill, revenue per impression, countdowns). They
// live in the configuration asset "services/ServiceSettings"; nothing of the
// account is written in code, so a build with an empty file has no working ads.
class ServiceSettings : public ConfigAsset {
  public:
    static constexpr const char* kAssetPath = "services/ServiceSettings";

    // --- the publisher's account ---
    std::string mediationSdkKey;  // 86 letters, digits, "-" and "_"
    std::string bannerAdUnitId;   // 16 lower-case hexadecimal digits each
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // The mediation platform's name ("ad_platform" of revenue events) and the
    // mediation kind reported to the attribution service.
    std::string mediationPlatformName;
    std::string mediationKind;
    std::string applicationIdentifier;
    std::string attributionAppId;
    std::string attributionDevKey;
    std::string socialAppId;

    // --- the local ad network ---
    std::string adNetworkName = "LocalAdNetwork";  // the network that fills the local ads
    float adInitDelaySeconds = 0.5f;
    float bannerLatencySeconds = 1.0f;
    float interstitialLatencySeconds = 2.0f;
    float rewardedLatencySeconds = 2.0f;
    float bannerRefreshSeconds = 30.0f;  // 0: a banner is never refreshed
    // Revenue of one impression, in US dollars.
    double bannerRevenue = 0.0004;
    double interstitialRevenue = 0.012;
    double rewardedRevenue = 0.025;
    float interstitialCountdownSeconds = 5.0f;
    float rewardedCountdownSeconds = 15.0f;
    // "fill", "nofill" or "fail_display"; "earn" or "skip".
    std::string interstitialFill = "fill";
    std::string rewardedFill = "fill";
    std::string reward = "earn";

    // --- the app-open ad network (separate from the mediation network) ---
    // "ca-app-pub-" + the publisher's 16 digits + "/" + the unit's 10 digits.
    std::string appOpenAdUnitId;
    std::string appOpenNetworkName = "LocalAppOpenAdNetwork";  // "ad_platform" and "ad_source"
    float appOpenInitDelaySeconds = 0.2f;
    float appOpenLatencySeconds = 0.5f;
    float appOpenCountdownSeconds = 3.0f;
    int appOpenValueMicros = 15000;  // what one impression pays, in micro-units
    std::string appOpenCurrency = "USD";
    std::string appOpenFill = "fill";  // "fill", "nofill" or "fail_display"

    // --- the remote configuration ---
    // The local server file; relative paths are in the data directory. With
    // none, "remote-config-server.json" there (in memory with a store in memory).
    std::string remoteConfigServerFile;
    float remoteConfigFetchSeconds = 0.5f;
    std::string remoteConfigFetch = "success";  // "success", "fail" or "throttle"
    float remoteConfigThrottleSeconds = 3600.0f;

    // --- consent ---
    // Whether the player is where consent must be asked for (then the form shows).
    bool consentRequired = false;
    float consentLatencySeconds = 0.3f;

    // --- connectivity ---
    // "system" asks the system; "online" and "offline" fix the answer.
    std::string network = "system";
    // A host whose name must resolve for the network to count as reachable
    // (only the name is looked up); empty: an interface that is up suffices.
    std::string connectivityHost;
    float connectivityRefreshSeconds = 5.0f;

    // --- the other local clients ---
    // The analytics client's dependency check: its answer and how long it takes.
    std::string analyticsDependencyStatus = "Available";
    float analyticsDependencySeconds = 0.2f;
    float socialInitDelaySeconds = 0.3f;

    // The settings asset, or (with an error in the log) the built-in values
    // when it cannot be loaded.
    static std::shared_ptr<const ServiceSettings> Load();
};

}  // namespace ph
