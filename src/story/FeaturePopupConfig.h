#pragma once

#include "story/EnumPopupType.h"

namespace ph {

// A feature-unlock popup shown when the player reaches `level`.
struct FeaturePopupConfig {
    int level = 0;
    EnumPopupType popupType = EnumPopupType::room;
};

}  // namespace ph
