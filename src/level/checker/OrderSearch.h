#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "level/checker/OrderTally.h"

namespace ph {

// The search of pull orders, apart from how an order is played (so a fake
// player can stand in for the level in tests).
class OrderSearch {
  public:
    OrderSearch() = delete;

    // Plays `order` (pin indexes) and returns how it ended; sets `decidedAt`
    // to the number of pulls after which a result showed (later pulls could
    // not change it), or the order's length, and adds the simulated time to
    // `sim`.
    using Player =
        std::function<PlayOutcome(const std::vector<int>& order, size_t& decidedAt, double& sim)>;

    // Every order of `pinCount` pins that starts with one of `firstPins`, in
    // lexicographic order. An order decided after k pulls stands for every
    // order sharing those k pulls, which are counted with it without being
    // played. Stops, marked pruned, after `budget` plays. Each winning order
    // is played again by `pacePlayer`, when given (its plays are not counted
    // against the budget), to count the wins that also come at a quick pace.
    static OrderTally Search(const Player& player, int pinCount, const std::vector<int>& firstPins,
                             long budget, const Player& pacePlayer = nullptr);

    static long Factorial(int n);
};

}  // namespace ph
