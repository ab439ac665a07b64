#pragma once

#include <string>

#include "platform/core/Color.h"
#include "services/config/AdsConfigID.h"

namespace ph {

// The ad section of the game service asset. No operation reads it; it keeps
// the asset's format whole.
struct AdsConfigData {
    bool enableTestID = true;
    Color bannerBackgroundColor{0, 0, 0, 1};
    std::string adAppID;
    AdsConfigID bannerId;
    AdsConfigID openAdId;
    AdsConfigID rewardedId;
    AdsConfigID interId0;
    AdsConfigID interId1;
    AdsConfigID interId2;
};

}  // namespace ph
