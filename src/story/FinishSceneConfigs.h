#pragma once

#include <vector>

#include "platform/assets/ConfigAsset.h"
#include "story/FeaturePopupConfig.h"
#include "story/FinishSceneConfig.h"

namespace ph {

// The authored table of finish scenes and feature popups, per level.
class FinishSceneConfigs : public ConfigAsset {
  public:
    std::vector<FeaturePopupConfig> featurePopupConfigs;
    std::vector<FinishSceneConfig> configs;
};

}  // namespace ph
