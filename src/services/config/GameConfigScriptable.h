#pragma once

#include "platform/assets/ConfigAsset.h"
#include "services/config/AdsConfigData.h"
#include "services/config/CrossPromotionConfigData.h"
#include "services/config/RemoteConfigData.h"

namespace ph {

// The game service configuration asset ("services/GameConfig"), held by the
// service root. Its `remoteConfig` record is the one the remote configuration
// updates at run time and the ad pacing reads.
class GameConfigScriptable : public ConfigAsset {
  public:
    AdsConfigData adsConfig;
    RemoteConfigData remoteConfig;
    CrossPromotionConfigData crossPromotionConfigData;
};

}  // namespace ph
