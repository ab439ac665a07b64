#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ph {

// How one play of a pull order ended.
enum class PlayOutcome { Win, Loss, Undecided };

// "win", "loss" or "undecided".
const char* PlayOutcomeName(PlayOutcome outcome);

// What a search of pull orders found: how many orders ended each way, how
// many plays that took, and the first winning order (pin indexes). The one
// tally of the checker: a search fills it, workers send it as JSON, and the
// level's result is made from the sum.
struct OrderTally {
    long orders = 0;   // orders covered (wins + losses + undecided)
    long replays = 0;  // plays from a fresh load
    long wins = 0;
    long losses = 0;
    long undecided = 0;
    bool pruned = false;            // the play budget ran out
    std::vector<int> winningOrder;  // the first found; empty without a win
    // Winning orders (counted like `wins`) that also win with the pulls at a
    // player's quick pace, one after another without waiting for rest.
    // Every winning order found (pin indexes, the pulls up to the win), in
    // the order of the search; at most kKeptWinningOrders.
    std::vector<std::vector<int>> winningOrders;
    static constexpr size_t kKeptWinningOrders = 24;
    long paceWins = 0;
    int fewestWinningPulls = 0;  // the shortest winning order's pulls; 0 without a win
    double sim = 0.0;            // simulated seconds played

    // Counts `covered` orders as ending with `outcome`.
    void Count(PlayOutcome outcome, long covered);
    // Adds another share's tally; the first winning order found stays.
    void Add(const OrderTally& other);

    std::string ToJson() const;
    // Empty when `text` is not a tally.
    static std::optional<OrderTally> FromJson(const std::string& text);
};

}  // namespace ph
