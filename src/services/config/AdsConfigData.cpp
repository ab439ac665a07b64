/*
 * Registers the ad section's fields under the names they have in the game service asset, one
 * switch, one color, the app id and six ad units, each unit being a nested AdsConfigID record.
 */
#include "services/config/AdsConfigData.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(AdsConfigData) {
    type.Field("enableTestID", &AdsConfigData::enableTestID);
    type.Field("bannerBackgroundColor", &AdsConfigData::bannerBackgroundColor);
    type.Field("adAppID", &AdsConfigData::adAppID);
    type.Field("bannerId", &AdsConfigData::bannerId);
    type.Field("openAdId", &AdsConfigData::openAdId);
    type.Field("rewardedId", &AdsConfigData::rewardedId);
    type.Field("interId0", &AdsConfigData::interId0);
    type.Field("interId1", &AdsConfigData::interId1);
    type.Field("interId2", &AdsConfigData::interId2);
}

}  // namespace ph
