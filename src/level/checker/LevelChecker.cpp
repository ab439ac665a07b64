#include "level/checker/LevelChecker.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "level/catalogue/LevelConfigs.h"
#include "level/checker/CheckerWorkers.h"
#include "level/checker/LevelCheckReport.h"
#include "level/checker/LevelPlay.h"
#include "level/checker/OrderSearch.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExhaustivePins = 7;  // above this, the search has a budget of plays
constexpr long kPrunedPlayBudget = 720;

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void ShowProgress(size_t done, size_t count, const std::string& name) {
    if (!StderrIsTerminal()) return;
    constexpr int kWidth = 30;
    int filled = count ? static_cast<int>(kWidth * done / count) : kWidth;
    std::fprintf(stderr, "\r[%.*s%.*s] %zu/%zu %-24.24s", filled, "##############################",
                 kWidth - filled, "                              ", done, count, name.c_str());
    if (done == count) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

std::vector<std::string> LevelChecker::DefaultLevelNames() {
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto add = [&](const std::string& n) {
        if (!n.empty() && seen.insert(n).second) names.push_back(n);
    };
    std::string error;
    if (auto configs = AssetDatabase::Get().Load<LevelConfigs>("levels/LevelConfigs", &error)) {
        for (const auto& n : configs->levelTemplateNames) add(n);
        for (const auto& n : configs->poolLevelTemplateNames) add(n);
        for (const auto& n : configs->poolTargetLevelTemplateNames) add(n);
    } else {
        Log::Error("level checker: no level catalogue: " + error);
    }
    std::vector<std::string> story;
    for (const auto& root : AssetDatabase::Get().roots()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / "maps", ec)) {
            std::string stem = entry.path().stem().string();
            const bool storyMap =
                stem.rfind("map_story", 0) == 0 || stem.rfind("map_cutscene", 0) == 0;
            if (entry.path().extension() == ".json" && storyMap) story.push_back(stem);
        }
    }
    std::sort(story.begin(), story.end());
    for (const auto& n : story) add(n);
    return names;
}

LevelCheckResult LevelChecker::CheckLevel(const std::string& name,
                                          const std::optional<std::filesystem::path>& assetsDir,
                                          int jobs) {
    LevelCheckResult result;
    result.name = name;
    auto wallStart = Clock::now();
    // The survey: the level's pins, and what happens without any pull.
    std::vector<std::string> names;
    {
        LevelPlay play;
        std::string error;
        if (!play.Start(name, assetsDir, error)) {
            result.error = error;
            result.simSeconds = play.SimSeconds();
            LevelPlay::ReleaseEngine();
            result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
            return result;
        }
        result.loaded = true;
        names = play.pinNames();
        play.WaitForResult(LevelPlay::kResultCapSeconds);
        result.wonWithoutPull = play.Result() == PlayOutcome::Win;
        result.judged = play.judged();
        result.simSeconds += play.SimSeconds();
    }
    result.pins = static_cast<int>(names.size());
    if (result.pins > 0) {
        long budget =
            result.pins > kExhaustivePins ? kPrunedPlayBudget : OrderSearch::Factorial(result.pins);
        OrderSearch::Player player = [&name, &assetsDir](const std::vector<int>& order,
                                                         size_t& decidedAt, double& sim) {
            return LevelPlay::PlayOrder(name, assetsDir, order, decidedAt, sim);
        };
        OrderTally t = CheckerWorkers::Search(player, result.pins, jobs, budget, name,
                                              LevelPlay::ReleaseEngine);
        result.orders = t.orders;
        result.replays = t.replays;
        result.wins = t.wins;
        result.losses = t.losses;
        result.undecided = t.undecided;
        result.pruned = t.pruned;
        for (int i : t.winningOrder) result.winningOrder.push_back(names[static_cast<size_t>(i)]);
        result.simSeconds += t.sim;
    }
    LevelPlay::ReleaseEngine();
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return result;
}

std::string LevelChecker::PlayOrder(const std::string& name,
                                    const std::optional<std::filesystem::path>& assetsDir,
                                    const std::vector<std::string>& pinNames, double* simSeconds) {
    return PlayOutcomeName(LevelPlay::PlayNamedOrder(name, assetsDir, pinNames, simSeconds));
}

int LevelChecker::Run(const LevelCheckOptions& options) {
    if (options.assetsDir) {
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    std::vector<std::string> names = options.names.empty() ? DefaultLevelNames() : options.names;
    Log::SetEchoToStderr(false);  // the log file keeps every line; the report stays readable
    auto wallStart = Clock::now();
    std::vector<LevelCheckResult> results;
    bool failed = names.empty();
    double sim = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        ShowProgress(i, names.size(), names[i]);
        results.push_back(CheckLevel(names[i], options.assetsDir, options.jobs));
        sim += results.back().simSeconds;
        failed = failed || results.back().Failed();
    }
    ShowProgress(names.size(), names.size(), "");
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    double rate = wall > 0 ? sim / wall : 0.0;
    if (options.json) {
        LevelCheckReport::PrintJson(results, rate);
    } else {
        LevelCheckReport::PrintText(results, failed, rate);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace ph
