#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ph {

class HeadlessHarness;
class SceneObject;

// What the checker found for one level.
struct LevelCheckResult {
    std::string name;
    bool loaded = false;
    std::string error;  // why the level could not be checked
    int pins = 0;
    long orders = 0;   // orders of pulls covered (wins + losses + undecided)
    long replays = 0;  // times the level was played from a fresh load
    long wins = 0;
    long losses = 0;
    long undecided = 0;
    bool pruned = false;
    bool wonWithoutPull = false;
    // Nothing is counted to win (nodeTotalWin and targetTotalWin both 0) and
    // no campfire or story referee decides: any arrival would win it.
    bool countsNothing = false;
    static constexpr const char* kCountsNothing =
        "nothing is counted to win: its totals are 0/0 (pinhaven --count-level-totals)";
    // A judged story level (its coins decide): it must be losable too.
    bool judged = false;
    std::vector<std::string> winningOrder;  // pin names as the driver's "hold" finds them
    // Every winning order found (at most OrderTally::kKeptWinningOrders),
    // each pin names joined by spaces: what the level's hint shows.
    std::vector<std::string> winningOrders;
    // The winning orders the level file carries for its hint
    // (LevelController.hintOrders) differ from these.
    bool staleHints = false;
    bool hintsMissing = false;   // the file carries none (required of shipped levels)
    long paceWins = 0;           // winning orders that also win at a player's quick pace
    int fewestWinningPulls = 0;  // pulls of the shortest winning order
    double simSeconds = 0.0;
    double wallSeconds = 0.0;

    bool NoLosingOrder() const { return judged && losses == 0; }
    bool Failed() const {
        return !loaded || wins == 0 || wonWithoutPull || countsNothing || NoLosingOrder() ||
               staleHints;
    }
    // The share of orders that win (0..1).
    double WinShare() const { return orders > 0 ? static_cast<double>(wins) / orders : 0.0; }
    // The share of winning orders that also win at a player's quick pace.
    double PaceShare() const { return wins > 0 ? static_cast<double>(paceWins) / wins : 0.0; }
    // How hard the level is (docs/levels.md): the orders that do not win,
    // weighted by the pulls a player must plan, plus the winning orders that
    // a quick player loses.
    double Difficulty() const;
};

struct LevelCheckOptions {
    std::vector<std::string> names;  // empty: the catalogue and every story map
    std::optional<std::filesystem::path> assetsDir;
    int jobs = 1;
    bool json = false;
    // Also check the hand list's and the pool's difficulty curve
    // (DifficultyCurve; the list and pool are the catalogue's), and that every
    // level carries its hints: the checks of the shipped catalogue.
    bool curve = false;
};

// The level makers' and CI's check of levels:
//   pinhaven --check-levels [--jobs N] [--json] [NAME ...]
// Each level is played from a fresh load in the real play scene, headless at
// the fixed step, once for every order of pulling its pins. A pull holds the
// pointer on the pin until it moves, then waits until the world is at rest
// (at most 3 s); after the last pull it waits up to 8 s for a result. Once a
// result popup shows, later pulls cannot change the outcome, so every order
// sharing that prefix is counted with it without being played. Levels with
// more than 7 pins are searched within a budget of plays and reported as
// pruned when the budget ran out.
class LevelChecker {
  public:
    // Runs the check and prints the report; 0 when every level loaded, has a
    // winning order and is not won without a pull.
    static int Run(const LevelCheckOptions& options);

    // Checks the levels (`jobs` worker processes share the work when above
    // 1: surveys, then each level's orders by first pin); `progress` hears
    // how many levels are done. The results are the same for any `jobs`.
    static std::vector<LevelCheckResult> CheckLevels(
        const std::vector<std::string>& names,
        const std::optional<std::filesystem::path>& assetsDir, int jobs,
        const std::function<void(size_t done)>& progress);
    // Checks one level.
    static LevelCheckResult CheckLevel(const std::string& name,
                                       const std::optional<std::filesystem::path>& assetsDir,
                                       int jobs);

    // The level makers' command for the hints:
    //   pinhaven --write-hints [--jobs N] [NAME ...]
    // checks the levels (the default list without names) and writes each
    // one's winning orders into its file (LevelController.hintOrders); 0 when
    // every level was checked, has a winning order and was written.
    static int WriteHints(const LevelCheckOptions& options);

    // The default list: the catalogue's levels and pools, then the story maps.
    static std::vector<std::string> DefaultLevelNames();

    // Plays a level with the given pins pulled in order, as the checker
    // does; the outcome is "win", "loss" or "undecided". Used by the demo.
    static std::string PlayOrder(const std::string& name,
                                 const std::optional<std::filesystem::path>& assetsDir,
                                 const std::vector<std::string>& pinNames, double* simSeconds);
};

}  // namespace ph
