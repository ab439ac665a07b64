/*
 * Prints the checker's results to stdout, either as a JSON document or as readable lines. The
 * overall verdict, the simulation rate and the curve breaks come from the caller; the text form
 * merely picks a failure label for each level.
 */
#include "level/checker/LevelCheckReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace ph {

namespace {

// Keeps three decimals: 0.66666 becomes 666.66, then 667, then 0.667.
double Rounded(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

void LevelCheckReport::PrintJson(const std::vector<LevelCheckResult>& results, double rate,
                                 bool curve, const std::vector<std::string>& curveBreaks) {
    using Json = nlohmann::json;
    // Made an array explicitly because a default Json value is null; with no results the document
    // then holds [] instead of null.
    Json levels = Json::array();
    for (const auto& r : results) {
        Json level{{"name", r.name},
                   {"pins", r.pins},
                   {"orders", r.orders},
                   {"wins", r.wins},
                   {"losses", r.losses},
                   {"undecided", r.undecided},
                   {"pruned", r.pruned},
                   {"winning_order", r.winningOrder},
                   {"win_share", Rounded(r.WinShare())},
                   {"winning_orders", r.winningOrders},
                   {"pace_wins", r.paceWins},
                   {"pace_share", Rounded(r.PaceShare())},
                   {"fewest_winning_pulls", r.fewestWinningPulls},
                   {"difficulty", Rounded(r.Difficulty())},
                   {"sim_seconds", r.simSeconds},
                   {"wall_seconds", r.wallSeconds}};
        // These keys are written only when they apply, so a reader has to take a missing one as
        // false. A level that failed to load still carries all the figures above, next to its
        // error.
        if (!r.loaded) level["error"] = r.error;
        if (r.wonWithoutPull) level["won_without_pull"] = true;
        if (r.countsNothing) level["counts_nothing"] = true;
        if (r.judged) level["judged"] = true;
        if (r.staleHints) level["stale_hints"] = true;
        levels.push_back(level);
    }
    Json doc{{"levels", levels}, {"sim_seconds_per_wall_second", rate}};
    // An empty array means the curve was checked and holds; a missing key means it was not
    // checked.
    if (curve) doc["curve_breaks"] = curveBreaks;
    // Without an indent argument, dump writes the whole document on one line.
    std::printf("%s\n", doc.dump().c_str());
}

void LevelCheckReport::PrintText(const std::vector<LevelCheckResult>& results, bool failed,
                                 double rate, bool curve,
                                 const std::vector<std::string>& curveBreaks) {
    for (const auto& r : results) {
        if (!r.loaded) {
            std::printf("%-22s FAIL: %s\n", r.name.c_str(), r.error.c_str());
            continue;
        }
        std::string order;
        for (const auto& n : r.winningOrder) order += (order.empty() ? "" : " ") + n;
        // The first condition that holds supplies the label, so the order sets the priority: a
        // level with no wins and stale hints is reported as having no winning order.
        const std::string failure =
            r.countsNothing     ? std::string("  FAIL: ") + LevelCheckResult::kCountsNothing
            : r.wonWithoutPull  ? "  FAIL: won without a pull"
            : r.wins == 0       ? "  FAIL: no winning order"
            : r.NoLosingOrder() ? "  FAIL: a judged level without a losing order"
            : r.staleHints ? "  FAIL: its hints are not its winning orders (pinhaven --write-hints)"
                           : "";
        // Shares are fractions, so 0.25 prints as 25%. The name is padded to 22 columns but a
        // longer one is not cut. With zero wins the "wins with" lead-in is left out.
        std::printf(
            "%-22s pins %d, orders %ld%s (played %ld), wins %ld, losses %ld, undecided %ld, "
            "win share %.0f%%, at pace %.0f%%, difficulty %.1f, sim %.1f s, wall %.2f s%s%s%s\n",
            r.name.c_str(), r.pins, r.orders, r.pruned ? " (pruned)" : "", r.replays, r.wins,
            r.losses, r.undecided, 100.0 * r.WinShare(), 100.0 * r.PaceShare(), r.Difficulty(),
            r.simSeconds, r.wallSeconds, r.wins ? ", wins with: " : "", order.c_str(),
            failure.c_str());
    }
    if (curve) {
        for (const std::string& b : curveBreaks) std::printf("curve: %s\n", b.c_str());
        if (curveBreaks.empty()) std::printf("curve: the list's difficulty follows its rule\n");
    }
    // The verdict follows the `failed` argument, not the labels printed above.
    std::printf("%zu level(s), %s; %.1f simulated seconds per wall second\n", results.size(),
                failed ? "FAILED" : "all good", rate);
}

}  // namespace ph
