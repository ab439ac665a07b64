#include "home/daily/DailyRewardConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(DailyRewardConfig) {
    type.Field("coinRewards", &DailyRewardConfig::coinRewards);
}

int DailyRewardConfig::CoinsOfDay(int day, int fallback) const {
    if (coinRewards.empty() || day < 0) return fallback;
    const int coins = coinRewards[static_cast<size_t>(day) % coinRewards.size()];
    // The table is authored content: a negative amount would take coins away.
    return coins > 0 ? coins : fallback;
}

}  // namespace ph
