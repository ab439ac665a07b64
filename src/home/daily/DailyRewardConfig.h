#pragma once

#include <vector>

#include "platform/assets/ConfigAsset.h"

namespace ph {

// The coins of the daily check-in's numbered days ("daily/DailyRewardConfig"):
// entry i is day i + 1; the days after the last entry take the table again
// from its start. A day that gives a skin gives no coins.
class DailyRewardConfig : public ConfigAsset {
  public:
    std::vector<int> coinRewards;

    // The coins of the 0-based absolute day; `fallback` when the table is empty.
    int CoinsOfDay(int day, int fallback) const;
};

}  // namespace ph
