/*
 * Runs through pull orders group by group, where a group is all the orders sharing the pulls that
 * decided a play. Search starts each first pin with the others ascending and hands that order to
 * the player callback. The decidedAt it gets back both weights the tally and tells how far to skip
 * ahead.
 */
#include "level/checker/OrderSearch.h"

#include <algorithm>

namespace ph {

long OrderSearch::Factorial(int n) {
    long f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

OrderTally OrderSearch::Search(const Player& player, int pinCount,
                               const std::vector<int>& firstPins, long budget,
                               const Player& pacePlayer) {
    OrderTally t;
    for (int first : firstPins) {
        std::vector<int> order{first};
        for (int i = 0; i < pinCount; ++i) {
            if (i != first) order.push_back(i);
        }
        bool more = true;
        while (more) {
            if (t.replays >= budget) {
                t.pruned = true;
                return t;
            }
            size_t decidedAt = 0;
            PlayOutcome o = player(order, decidedAt, t.sim);
            ++t.replays;
            // With 4 pins decided after 2 pulls, the remaining 2 can follow in 2! = 2 ways, so
            // this play counts for 2 orders.
            const long covered = Factorial(pinCount - static_cast<int>(decidedAt));
            t.Count(o, covered);
            if (o == PlayOutcome::Win) {
                const std::vector<int> won(order.begin(), order.begin() + decidedAt);
                if (t.winningOrder.empty()) t.winningOrder = won;
                if (t.winningOrders.size() < OrderTally::kKeptWinningOrders)
                    t.winningOrders.push_back(won);
                const int pulls = static_cast<int>(decidedAt);
                if (t.fewestWinningPulls == 0 || pulls < t.fewestWinningPulls)
                    t.fewestWinningPulls = pulls;
                size_t paceDecidedAt = 0;
                if (pacePlayer && pacePlayer(won, paceDecidedAt, t.sim) == PlayOutcome::Win)
                    t.paceWins += covered;
            }
            // Next order with a different prefix of length decidedAt (the
            // first element stays: it belongs to this subtree).
            std::sort(order.begin() + decidedAt, order.end(), std::greater<int>());
            // The descending tail is the last order of its group: 0 1 2 3 decided after 2 pulls
            // becomes 0 1 3 2, and the next permutation is 0 2 1 3. A play decided by its first
            // pull covers the whole subtree, so the loop ends.
            more = decidedAt > 1 && std::next_permutation(order.begin() + 1, order.end());
        }
    }
    return t;
}

}  // namespace ph
