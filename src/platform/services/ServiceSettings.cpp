#include "platform/services/ServiceSettings.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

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
    type.Field("networkReachable", &ServiceSettings::networkReachable);
    type.Field("analyticsDependencyStatus", &ServiceSettings::analyticsDependencyStatus);
    type.Field("analyticsDependencySeconds", &ServiceSettings::analyticsDependencySeconds);
    type.Field("socialInitDelaySeconds", &ServiceSettings::socialInitDelaySeconds);
}

std::shared_ptr<const ServiceSettings> ServiceSettings::Load() {
    std::string error;
    std::shared_ptr<ServiceSettings> settings =
        AssetDatabase::Get().Load<ServiceSettings>(kAssetPath, &error);
    if (settings) return settings;
    Log::Error("The service settings cannot be loaded (" + error +
               "); the service clients run without an account");
    return std::make_shared<ServiceSettings>();
}

}  // namespace ph
