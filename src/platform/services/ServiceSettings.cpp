/*
 * Hands the type builder a name and a member pointer for each service setting, and loads the asset
 * that holds the values. Load asks the asset database for a ServiceSettings at kAssetPath and,
 * when that fails, falls back to an object with the defaults written in the class. Either way the
 * caller gets shared, read-only settings, and ServicesModule keeps that one object to build its
 * clients from.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

// Each name is tied to its member by hand, and here the two are spelled alike. A field added to
// the class needs its own line, and changing a string changes the key while the C++ code still
// compiles.
PH_REGISTER_CONFIG(ServiceSettings) {
    type.Field("mediationSdkKey", &ServiceSettings::mediationSdkKey);
    type.Field("bannerAdUnitId", &ServiceSettings::bannerAdUnitId);
    type.Field("interstitialAdUnitId", &ServiceSettings::interstitialAdUnitId);
    type.Field("rewardedAdUnitId", &ServiceSettings::rewardedAdUnitId);
    type.Field("mediationPlatformName", &ServiceSettings::mediationPlatformName);
    type.Field("mediationKind", &ServiceSettings::mediationKind);
    type.Field("applicationIdentifier", &ServiceSettings::applicationIdentifier);
    type.Field("attributionAppId", &ServiceSettings::attributionAppId);
    type.Field("attributionDevKey", &ServiceSettings::attributionDevKey);
    type.Field("socialAppId", &ServiceSettings::socialAppId);
    type.Field("adNetworkName", &ServiceSettings::adNetworkName);
    type.Field("adInitDelaySeconds", &ServiceSettings::adInitDelaySeconds);
    type.Field("bannerLatencySeconds", &ServiceSettings::bannerLatencySeconds);
    type.Field("interstitialLatencySeconds", &ServiceSettings::interstitialLatencySeconds);
    type.Field("rewardedLatencySeconds", &ServiceSettings::rewardedLatencySeconds);
    type.Field("bannerRefreshSeconds", &ServiceSettings::bannerRefreshSeconds);
    type.Field("bannerRevenue", &ServiceSettings::bannerRevenue);
    type.Field("interstitialRevenue", &ServiceSettings::interstitialRevenue);
    type.Field("rewardedRevenue", &ServiceSettings::rewardedRevenue);
    type.Field("interstitialCountdownSeconds", &ServiceSettings::interstitialCountdownSeconds);
    type.Field("rewardedCountdownSeconds", &ServiceSettings::rewardedCountdownSeconds);
    type.Field("interstitialFill", &ServiceSettings::interstitialFill);
    type.Field("rewardedFill", &ServiceSettings::rewardedFill);
    type.Field("reward", &ServiceSettings::reward);
    type.Field("appOpenAdUnitId", &ServiceSettings::appOpenAdUnitId);
    type.Field("appOpenNetworkName", &ServiceSettings::appOpenNetworkName);
    type.Field("appOpenInitDelaySeconds", &ServiceSettings::appOpenInitDelaySeconds);
    type.Field("appOpenLatencySeconds", &ServiceSettings::appOpenLatencySeconds);
    type.Field("appOpenCountdownSeconds", &ServiceSettings::appOpenCountdownSeconds);
    // Counted in millionths: the built-in 15000 is 15000 / 1000000 = 0.015 of a unit of
    // appOpenCurrency, whereas the three revenue fields above hold dollars directly.
    type.Field("appOpenValueMicros", &ServiceSettings::appOpenValueMicros);
    type.Field("appOpenCurrency", &ServiceSettings::appOpenCurrency);
    type.Field("appOpenFill", &ServiceSettings::appOpenFill);
    type.Field("remoteConfigServerFile", &ServiceSettings::remoteConfigServerFile);
    type.Field("remoteConfigFetchSeconds", &ServiceSettings::remoteConfigFetchSeconds);
    type.Field("remoteConfigFetch", &ServiceSettings::remoteConfigFetch);
    type.Field("remoteConfigThrottleSeconds", &ServiceSettings::remoteConfigThrottleSeconds);
    type.Field("consentRequired", &ServiceSettings::consentRequired);
    type.Field("consentLatencySeconds", &ServiceSettings::consentLatencySeconds);
    type.Field("network", &ServiceSettings::network);
    type.Field("connectivityHost", &ServiceSettings::connectivityHost);
    type.Field("connectivityRefreshSeconds", &ServiceSettings::connectivityRefreshSeconds);
    type.Field("analyticsDependencyStatus", &ServiceSettings::analyticsDependencyStatus);
    type.Field("analyticsDependencySeconds", &ServiceSettings::analyticsDependencySeconds);
    type.Field("socialInitDelaySeconds", &ServiceSettings::socialInitDelaySeconds);
}

// Never returns null, and ServicesModule::settings dereferences the result on the strength of
// that.
std::shared_ptr<const ServiceSettings> ServiceSettings::Load() {
    std::string error;
    std::shared_ptr<ServiceSettings> settings =
        AssetDatabase::Get().Load<ServiceSettings>(kAssetPath, &error);
    if (settings) return settings;
    // Reached only with a null pointer; the reason the database gave in error goes into the log
    // line.
    Log::Error("The service settings cannot be loaded (" + error +
               "); the service clients run without an account");
    // The fallback has empty account values, so keys and ad unit ids are blank, but latencies,
    // fill and revenue keep their defaults, such as 0.5 seconds for adInitDelaySeconds and "fill"
    // for interstitialFill.
    return std::make_shared<ServiceSettings>();
}

}  // namespace ph
