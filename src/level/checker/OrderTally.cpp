/*
 * Keeps the running totals of a pull order search and carries them through JSON. Count records a
 * single play's weight, Add merges a whole tally into this one, and ToJson and FromJson turn a
 * tally into text and back. Both JSON methods spell out the same keys, so a key changed in one
 * must change in the other.
 */
#include "level/checker/OrderTally.h"

#include <nlohmann/json.hpp>

namespace ph {

const char* PlayOutcomeName(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::Win:
            return "win";
        case PlayOutcome::Loss:
            return "loss";
        default:
            return "undecided";
    }
}

// Each call raises `orders` and exactly one outcome total by the same amount, which keeps orders
// equal to wins + losses + undecided. A play covering 6 orders that ends in a win adds 6 to both
// orders and wins. `replays` is left to the caller.
void OrderTally::Count(PlayOutcome outcome, long covered) {
    orders += covered;
    if (outcome == PlayOutcome::Win) {
        wins += covered;
    } else if (outcome == PlayOutcome::Loss) {
        losses += covered;
    } else {
        undecided += covered;
    }
}

void OrderTally::Add(const OrderTally& other) {
    orders += other.orders;
    replays += other.replays;
    wins += other.wins;
    losses += other.losses;
    undecided += other.undecided;
    pruned = pruned || other.pruned;
    // The result depends on the order of the merges: the tally added first supplies the winning
    // order, and its list entries take the kept places first. With 20 kept and 10 arriving, only
    // the first 4 get in.
    if (winningOrder.empty()) winningOrder = other.winningOrder;
    for (const auto& order : other.winningOrders) {
        if (winningOrders.size() < kKeptWinningOrders) winningOrders.push_back(order);
    }
    paceWins += other.paceWins;
    // Zero means no win yet, so it must not take part in the minimum: merging 0 into 3 keeps 3,
    // and merging 3 into 0 gives 3.
    if (other.fewestWinningPulls > 0 &&
        (fewestWinningPulls == 0 || other.fewestWinningPulls < fewestWinningPulls)) {
        fewestWinningPulls = other.fewestWinningPulls;
    }
    sim += other.sim;
}

std::string OrderTally::ToJson() const {
    return nlohmann::json{{"orders", orders},
                          {"replays", replays},
                          {"wins", wins},
                          {"losses", losses},
                          {"undecided", undecided},
                          {"pruned", pruned},
                          {"winning", winningOrder},
                          {"winnings", winningOrders},
                          {"pace_wins", paceWins},
                          {"fewest_winning_pulls", fewestWinningPulls},
                          {"sim", sim}}
        .dump();
}

std::optional<OrderTally> OrderTally::FromJson(const std::string& text) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    OrderTally t;
    try {
        // A missing key takes the default given here, so an empty object yields an all-zero tally,
        // while a present key of an unconvertible type throws and is caught below.
        t.orders = j.value("orders", 0L);
        t.replays = j.value("replays", 0L);
        t.wins = j.value("wins", 0L);
        t.losses = j.value("losses", 0L);
        t.undecided = j.value("undecided", 0L);
        t.pruned = j.value("pruned", false);
        t.winningOrder = j.value("winning", std::vector<int>{});
        t.winningOrders = j.value("winnings", std::vector<std::vector<int>>{});
        t.paceWins = j.value("pace_wins", 0L);
        t.fewestWinningPulls = j.value("fewest_winning_pulls", 0);
        t.sim = j.value("sim", 0.0);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a field of the wrong type
    }
    return t;
}

}  // namespace ph
