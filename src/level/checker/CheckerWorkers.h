#pragma once

#include <functional>
#include <string>

#include "level/checker/OrderSearch.h"

namespace ph {

// Shares a search of pull orders among worker processes: the orders that
// start with each first pin go to one of `jobs` workers (forked, each with
// its own engine), which send back their tally.
class CheckerWorkers {
  public:
    CheckerWorkers() = delete;

    // The sum of every share's tally. A share whose worker cannot be started
    // (no pipe, no fork) is searched in this process instead; a worker that
    // dies leaves its share counted as undecided, so the level cannot pass on
    // orders nobody saw. `beforeFork` runs once before the first worker is
    // forked (the caller's engine goes, each worker builds its own).
    static OrderTally Search(const OrderSearch::Player& player, int pinCount, int jobs, long budget,
                             const std::string& levelName, const std::function<void()>& beforeFork);
};

}  // namespace ph
