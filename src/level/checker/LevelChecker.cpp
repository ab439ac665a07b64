/*
 * Checks levels by playing orders of their pins and turns the tallies into a report or into hints
 * written to the level files. CheckLevels drives it: a survey job finds a level's pins, the
 * survey's answer decides which search jobs follow, and the level is finished when its last search
 * share is in. Jobs and answers cross the worker pool as JSON text, and RunJob is the side that
 * plays. Run and WriteHints set the asset roots, choose the names and call CheckLevels; they
 * differ in what they do with the results.
 */
#include "level/checker/LevelChecker.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "level/catalogue/LevelConfigs.h"
#include "level/checker/CheckerWorkers.h"
#include "level/checker/DifficultyCurve.h"
#include "level/checker/LevelCheckReport.h"
#include "level/checker/LevelPlay.h"
#include "level/checker/OrderSearch.h"
#include "level/state/LevelTotalsTool.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExhaustivePins = 7;  // above this, the search has a budget of plays
// The budget goes into the job in place of the factorial once a level has more pins than the limit
// above. At 8 pins that is 720 plays against 40320 orders.
constexpr long kPrunedPlayBudget = 720;

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

// The bar is redrawn in place by the carriage return, and nothing is written when stderr is
// redirected, so logs stay free of it. With 7 of 20 done, 30 * 7 / 20 fills 10 of the 30 cells.
void ShowProgress(size_t done, size_t count, const std::string& name) {
    if (!StderrIsTerminal()) return;
    constexpr int kWidth = 30;
    // A count of zero would divide by zero, so an empty run shows a full bar; done then equals
    // count and the line is ended at once.
    int filled = count ? static_cast<int>(kWidth * done / count) : kWidth;
    std::fprintf(stderr, "\r[%.*s%.*s] %zu/%zu %-24.24s", filled, "##############################",
                 kWidth - filled, "                              ", done, count, name.c_str());
    if (done == count) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

double LevelCheckResult::Difficulty() const {
    // Without a win there is no shortest winning order to weigh, so the figure is 0. That reads as
    // easiest, but such a level already fails on its missing win.
    if (wins == 0) return 0.0;
    const double planning = 1.0 + 0.5 * std::max(0, fewestWinningPulls - 1);
    // For 2 wins in 6 orders, 3 pulls in the shortest win and 1 of the 2 wins holding at quick
    // pace, planning is 1 + 0.5 * 2 = 2. The result is 10 * 0.667 * 2 + 5 * 0.5, about 15.8.
    return 10.0 * (1.0 - WinShare()) * planning + 5.0 * (1.0 - PaceShare());
}

namespace {

// The catalogue's list and pool with their figures from `results`; false
// when the catalogue cannot be read or a level of it was not checked.
bool CurveBreaks(const std::vector<LevelCheckResult>& results, std::vector<std::string>& breaks) {
    std::string error;
    auto configs = AssetDatabase::Get().Load<LevelConfigs>("levels/LevelConfigs", &error);
    if (!configs) {
        breaks.push_back("no level catalogue: " + error);
        return false;
    }
    // Looks up the figures in the order of the names, because the curve is judged along that
    // sequence. A name without a result is noted as a break and left out, so the levels around it
    // are still compared.
    auto figures = [&](const std::vector<std::string>& names) {
        std::vector<DifficultyCurve::Level> levels;
        for (const std::string& n : names) {
            auto it = std::find_if(results.begin(), results.end(),
                                   [&](const LevelCheckResult& r) { return r.name == n; });
            if (it == results.end()) {
                breaks.push_back(n + " was not checked");
                continue;
            }
            levels.push_back({n, it->Difficulty()});
        }
        return levels;
    };
    auto list = figures(configs->levelTemplateNames);
    auto pool = figures(configs->poolLevelTemplateNames);
    for (std::string& b : DifficultyCurve::Breaks(list, pool)) breaks.push_back(std::move(b));
    // This also returns false for breaks in the curve itself. It tests the whole vector, so the
    // caller must pass it in empty.
    return breaks.empty();
}

}  // namespace

std::vector<std::string> LevelChecker::DefaultLevelNames() {
    std::vector<std::string> names;
    std::set<std::string> seen;
    // Keeps the first appearance of a name and drops later ones, so a level in both the list and a
    // pool is checked once, at its earlier place.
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
        // With the error code given, a root that has no maps folder yields an empty range instead
        // of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(root / "maps", ec)) {
            std::string stem = entry.path().stem().string();
            const bool storyMap =
                stem.rfind("map_story", 0) == 0 || stem.rfind("map_cutscene", 0) == 0;
            if (entry.path().extension() == ".json" && storyMap) story.push_back(stem);
        }
    }
    // Directory iteration has no defined order, so the names are sorted to give the same list on
    // every machine. A map found under two roots appears twice here and is reduced to one by add.
    std::sort(story.begin(), story.end());
    for (const auto& n : story) add(n);
    return names;
}

namespace {

// The jobs of a check, as the worker pool carries them (one line of JSON):
// a level's survey (its pins, and what happens without any pull), then the
// searches of its orders, one job per first pin (one job for a level whose
// search has a budget, so its result does not depend on the number of jobs).
using Json = nlohmann::json;

Json SurveyJob(const std::string& name) {
    return Json{{"survey", name}};
}

Json SearchJob(const std::string& name, int pins, const std::vector<int>& first, long budget) {
    return Json{{"search", name}, {"pins", pins}, {"first", first}, {"budget", budget}};
}

// The key present in the job picks the branch: a survey plays the level once with no pull, a
// search hands two players to OrderSearch. Both answers gain the wall time, which the parent adds
// up per level.
std::string RunJob(const std::string& text, const std::optional<std::filesystem::path>& assetsDir) {
    const Json job = Json::parse(text, nullptr, false);
    auto wallStart = Clock::now();
    Json answer;
    if (job.contains("survey")) {
        const std::string name = job.value("survey", std::string());
        LevelPlay play;
        std::string error;
        answer["loaded"] = play.Start(name, assetsDir, error);
        if (answer["loaded"]) {
            answer["names"] = play.pinNames();
            // The level runs untouched until a result shows or the cap passes. A win seen here
            // means it needs no pull, which fails the level later.
            play.WaitForResult(LevelPlay::kResultCapSeconds);
            answer["won_without_pull"] = play.Result() == PlayOutcome::Win;
            answer["judged"] = play.judged();
            answer["counts_nothing"] = play.CountsNothing();
            answer["hints"] = play.hintOrders();
        } else {
            answer["error"] = error;
        }
        answer["sim"] = play.SimSeconds();
    } else {
        const std::string name = job.value("search", std::string());
        OrderSearch::Player player = [&name, &assetsDir](const std::vector<int>& order,
                                                         size_t& decidedAt, double& sim) {
            return LevelPlay::PlayOrder(name, assetsDir, order, decidedAt, sim);
        };
        // The second player differs in its last argument alone: PlayOrder then moves on after a
        // fixed time from the start of a pull and does not wait for the world to rest.
        OrderSearch::Player pace = [&name, &assetsDir](const std::vector<int>& order,
                                                       size_t& decidedAt, double& sim) {
            return LevelPlay::PlayOrder(name, assetsDir, order, decidedAt, sim,
                                        LevelPlay::kPlayerPaceSeconds);
        };
        OrderTally t = OrderSearch::Search(player, job.value("pins", 0),
                                           job.value("first", std::vector<int>{}),
                                           job.value("budget", 0L), pace);
        // The tally's text is parsed back into an object so that the wall time can be added beside
        // its own fields.
        answer = Json::parse(t.ToJson());
    }
    answer["wall"] = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return answer.dump();
}

struct LevelProgress {
    std::vector<std::string> names;                 // pin names from the survey
    std::vector<std::string> hints;                 // the winning orders the file carries
    // Sized when the survey is answered, one slot per search job. A slot stays empty until its
    // answer comes, and the level is finished when the count of answers equals the number of
    // slots.
    std::vector<std::optional<OrderTally>> shares;  // per search job
    size_t answered = 0;
};

}  // namespace

std::vector<LevelCheckResult> LevelChecker::CheckLevels(
    const std::vector<std::string>& names, const std::optional<std::filesystem::path>& assetsDir,
    int jobs, const std::function<void(size_t done)>& progress) {
    // Results and progress run parallel to the names, and the index is what ties a job to its
    // level. A name given twice therefore gets two separate results.
    std::vector<LevelCheckResult> results(names.size());
    std::vector<LevelProgress> levels(names.size());
    for (size_t i = 0; i < names.size(); ++i) results[i].name = names[i];
    // Job ids: a survey is the level's index; search job k of level i is
    // (i + 1) * kJobStride + k.
    constexpr long kJobStride = 1L << 20;
    // The same function serves the survey run here and the jobs given to the pool, so both produce
    // answers in one format.
    const auto work = [&assetsDir](const std::string& job) { return RunJob(job, assetsDir); };
    // The first survey runs here before any worker is forked, so every worker
    // starts with the engine, the play scene and the shared pieces loaded.
    std::optional<std::string> first;
    if (!names.empty()) first = work(SurveyJob(names.front()).dump());
    CheckerWorkers pool(jobs, work);
    for (size_t i = 1; i < names.size(); ++i)
        pool.Submit(static_cast<long>(i), SurveyJob(names[i]).dump());
    size_t done = 0;
    // Called once all shares of level i are filled, or when it has no pins and so no shares.
    // Shares are added in slot order, not in order of arrival, which keeps the merged tally
    // independent of worker timing.
    auto finishLevel = [&](size_t i) {
        LevelCheckResult& r = results[i];
        OrderTally t;
        for (const auto& share : levels[i].shares) t.Add(*share);
        r.orders = t.orders;
        r.replays = t.replays;
        r.wins = t.wins;
        r.losses = t.losses;
        r.undecided = t.undecided;
        r.pruned = t.pruned;
        r.paceWins = t.paceWins;
        r.fewestWinningPulls = t.fewestWinningPulls;
        // The tally holds pin indices. They are turned into names with the survey's list, which
        // relies on each load of the level finding its pins in the same order.
        for (int p : t.winningOrder)
            r.winningOrder.push_back(levels[i].names[static_cast<size_t>(p)]);
        for (const auto& order : t.winningOrders) {
            std::string joined;
            for (int p : order)
                joined += (joined.empty() ? "" : " ") + levels[i].names[static_cast<size_t>(p)];
            r.winningOrders.push_back(joined);
        }
        r.hintsMissing = levels[i].hints.empty();
        // The lists are compared exactly, so the same orders in another sequence count as stale
        // too. A level with no hints is marked as missing them instead, which does not fail it
        // outside the curve check.
        r.staleHints = !r.hintsMissing && levels[i].hints != r.winningOrders;
        r.simSeconds += t.sim;
        if (progress) progress(++done);
    };
    // Takes a survey's answer and either ends the level or submits its searches. Each path that
    // ends it reports progress once, so the count still reaches the total when levels fail to
    // load.
    auto onSurvey = [&](size_t i, const std::optional<std::string>& text) {
        LevelCheckResult& r = results[i];
        const Json a = text ? Json::parse(*text, nullptr, false) : Json();
        if (!a.is_object()) {
            r.error = "the worker checking it failed";
            Log::Error("level checker: a worker checking " + r.name + " failed");
            if (progress) progress(++done);
            return;
        }
        r.simSeconds += a.value("sim", 0.0);
        r.wallSeconds += a.value("wall", 0.0);
        r.loaded = a.value("loaded", false);
        if (!r.loaded) {
            r.error = a.value("error", std::string());
            if (progress) progress(++done);
            return;
        }
        r.wonWithoutPull = a.value("won_without_pull", false);
        r.judged = a.value("judged", false);
        r.countsNothing = a.value("counts_nothing", false);
        levels[i].hints = a.value("hints", std::vector<std::string>{});
        levels[i].names = a.value("names", std::vector<std::string>{});
        r.pins = static_cast<int>(levels[i].names.size());
        if (r.pins == 0) {
            finishLevel(i);
            return;
        }
        std::vector<std::vector<int>> shares;
        // With 3 pins there are three shares, {0}, {1} and {2}, of 2 orders each. With 8 pins
        // there is one share whose list of first pins is 0 to 7.
        if (r.pins > kExhaustivePins) {
            shares.emplace_back();
            for (int p = 0; p < r.pins; ++p) shares.back().push_back(p);
        } else {
            for (int p = 0; p < r.pins; ++p) shares.push_back({p});
        }
        // Up to the limit, the budget is the factorial of all pins, more than one share needs: at
        // 7 pins it is 5040, while a share holds 6! = 720 orders.
        const long budget =
            r.pins > kExhaustivePins ? kPrunedPlayBudget : OrderSearch::Factorial(r.pins);
        levels[i].shares.resize(shares.size());
        for (size_t k = 0; k < shares.size(); ++k) {
            // Adding 1 to the level keeps search ids clear of the survey ids. Share 3 of level 2
            // gets 3 * 1048576 + 3 = 3145731; dividing by the stride and taking 1 away gives back
            // 2, and the remainder gives 3.
            pool.Submit(static_cast<long>(i + 1) * kJobStride + static_cast<long>(k),
                        SearchJob(r.name, r.pins, shares[k], budget).dump());
        }
    };
    auto onSearch = [&](size_t i, size_t k, const std::optional<std::string>& text) {
        std::optional<OrderTally> t = text ? OrderTally::FromJson(*text) : std::nullopt;
        if (!t) {
            // Orders nobody saw are undecided: the level cannot pass on them.
            Log::Error("level checker: a worker checking " + results[i].name + " failed");
            t = OrderTally{};
            const int pins = results[i].pins;
            // A lone share stands for every order of the level, otherwise a share covers those
            // behind one first pin. Losing one of four shares at 4 pins adds 3! = 6 undecided
            // orders.
            const long covered = levels[i].shares.size() == 1 ? OrderSearch::Factorial(pins)
                                                              : OrderSearch::Factorial(pins - 1);
            t->Count(PlayOutcome::Undecided, covered);
        } else {
            // Wall time is summed over jobs, so with several workers it can exceed the time that
            // really passed.
            results[i].wallSeconds += Json::parse(*text, nullptr, false).value("wall", 0.0);
        }
        levels[i].shares[k] = *t;
        if (++levels[i].answered == levels[i].shares.size()) finishLevel(i);
    };
    // The survey made before the fork is handled now, since its handler needs the pool to submit
    // the level's searches.
    if (first) onSurvey(0, first);
    long id = 0;
    std::optional<std::string> answer;
    // Handling a survey can submit further jobs, so the pool keeps giving answers after the
    // surveys are through. Answers may come in any order; the id alone says where one belongs.
    while (pool.Next(id, answer)) {
        if (id < kJobStride) {
            onSurvey(static_cast<size_t>(id), answer);
        } else {
            onSearch(static_cast<size_t>(id / kJobStride - 1), static_cast<size_t>(id % kJobStride),
                     answer);
        }
    }
    LevelPlay::ReleaseEngine();
    return results;
}

LevelCheckResult LevelChecker::CheckLevel(const std::string& name,
                                          const std::optional<std::filesystem::path>& assetsDir,
                                          int jobs) {
    return CheckLevels({name}, assetsDir, jobs, nullptr).front();
}

int LevelChecker::WriteHints(const LevelCheckOptions& options) {
    if (options.assetsDir) {
        // The roots must be set before the default names are read, because the catalogue and the
        // story maps are looked up through them.
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    std::vector<std::string> names = options.names.empty() ? DefaultLevelNames() : options.names;
    Log::SetEchoToStderr(false);
    int code = names.empty() ? 1 : 0;
    const std::vector<LevelCheckResult> results =
        CheckLevels(names, options.assetsDir, options.jobs, nullptr);
    // The check's engine is gone, and with it the roots it searched.
    if (options.assetsDir) {
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    for (const LevelCheckResult& r : results) {
        // Writing needs a loaded level and at least one win. Other failures, such as stale hints,
        // do not stop it, since replacing stale hints is what the command is for.
        std::string error = !r.loaded ? r.error : r.wins == 0 ? "no winning order" : "";
        // A failed write puts its reason into the same error string, so it is reported by the
        // branch below like a level that could not be checked.
        if (error.empty()) {
            LevelTotalsTool::WriteControllerFields(
                r.name, nlohmann::json{{"hintOrders", r.winningOrders}}.dump(), error);
        }
        if (!error.empty()) {
            std::printf("%-22s FAIL: %s\n", r.name.c_str(), error.c_str());
            code = 1;
            continue;
        }
        std::printf("%-22s %zu winning order(s) written\n", r.name.c_str(), r.winningOrders.size());
    }
    std::fflush(stdout);
    return code;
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
    ShowProgress(0, names.size(), "");
    std::vector<LevelCheckResult> results =
        CheckLevels(names, options.assetsDir, options.jobs,
                    [&names](size_t done) { ShowProgress(done, names.size(), ""); });
    // An empty list counts as a failure, so a run that found nothing to check cannot pass.
    bool failed = names.empty();
    double sim = 0;
    for (const LevelCheckResult& r : results) {
        sim += r.simSeconds;
        failed = failed || r.Failed();
    }
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    double rate = wall > 0 ? sim / wall : 0.0;
    std::vector<std::string> curveBreaks;
    // This has to come before the loop that adds hint messages: CurveBreaks judges by whether the
    // vector is empty.
    if (options.curve && !CurveBreaks(results, curveBreaks)) failed = true;
    for (const LevelCheckResult& r : results) {
        // A level without a win is left out because there would be no orders to write as hints; it
        // has failed already.
        if (options.curve && r.hintsMissing && r.wins > 0) {
            curveBreaks.push_back(r.name + " carries no hints (pinhaven --write-hints " + r.name +
                                  ")");
            failed = true;
        }
    }
    if (options.json) {
        LevelCheckReport::PrintJson(results, rate, options.curve, curveBreaks);
    } else {
        LevelCheckReport::PrintText(results, failed, rate, options.curve, curveBreaks);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace ph
