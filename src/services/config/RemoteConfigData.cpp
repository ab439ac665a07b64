/*
 * Registers the ten tuning values, so that the game service asset can author its own start values.
 * RemoteConfigController later copies `isEnableHalloween` out of the record it is given and writes
 * `interTimestep` back into it, which leaves the other eight as authored.
 */
#include "services/config/RemoteConfigData.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(RemoteConfigData) {
    type.Field("interTimestep", &RemoteConfigData::interTimestep);
    type.Field("interVideoTimestep", &RemoteConfigData::interVideoTimestep);
    type.Field("interOpenAppAdTimestep", &RemoteConfigData::interOpenAppAdTimestep);
    type.Field("openAppAdInterTimestep", &RemoteConfigData::openAppAdInterTimestep);
    type.Field("interFirstShowSecond", &RemoteConfigData::interFirstShowSecond);
    type.Field("openAdTimestep", &RemoteConfigData::openAdTimestep);
    type.Field("levelStartShowingInter1", &RemoteConfigData::levelStartShowingInter1);
    type.Field("levelStartShowingInter2", &RemoteConfigData::levelStartShowingInter2);
    type.Field("bannerEnable", &RemoteConfigData::bannerEnable);
    type.Field("isEnableHalloween", &RemoteConfigData::isEnableHalloween);
}

}  // namespace ph
