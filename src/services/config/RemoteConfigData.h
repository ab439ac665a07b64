#pragma once

namespace ph {

// The tuning values the remote configuration may replace, with the values a
// new record starts from (the game service asset authors its own).
// `interTimestep` is the least number of seconds between two interstitials,
// replaced by the remote key "interval_between_two_inter";
// `isEnableHalloween` is the seasonal event's switch before the remote key
// "event_halloween_enable" has been applied (the start value of
// RemoteConfigController::isEnableHalloween). The rest is not read.
struct RemoteConfigData {
    int interTimestep = 10;
    int interVideoTimestep = 10;
    int interOpenAppAdTimestep = 10;
    int openAppAdInterTimestep = 10;
    int interFirstShowSecond = 10;
    int openAdTimestep = 10;
    int levelStartShowingInter1 = 1;
    int levelStartShowingInter2 = 2;
    bool bannerEnable = true;
    bool isEnableHalloween = true;
};

}  // namespace ph
