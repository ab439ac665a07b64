#include "level/checker/LevelChecker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "level/catalogue/LevelConfigs.h"
#include "level/catalogue/LevelManager.h"
#include "level/pins/PinController.h"
#include "level/state/LevelController.h"
#include "level/screen/LevelScreen.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Random.h"

namespace ph {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kPlaySceneIndex = 3;
constexpr double kRestCapSeconds = 3.0;    // after a pull, at most this long for the world to rest
constexpr double kResultCapSeconds = 8.0;  // after the last pull, at most this long for a result
constexpr double kPinSlideSeconds = 0.75;  // a pulled pin's slide
constexpr double kHoldCapSeconds = 1.0;    // a pin that does not move in this long is let go
constexpr float kRestSpeed = 0.05f;        // world units per second
constexpr int kRestFrames = 6;             // consecutive frames at rest
constexpr int kExhaustivePins = 7;         // above this, the search has a budget of plays
constexpr long kPrunedPlayBudget = 720;

enum class Outcome { Win, Loss, Undecided };

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Win:
            return "win";
        case Outcome::Loss:
            return "loss";
        default:
            return "undecided";
    }
}

long Factorial(int n) {
    long f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

// One play of a level from a fresh load of the play scene.
struct Play {
    HeadlessHarness* harness = nullptr;  // the process's engine (see AcquireHarness)
    long frames = 0;
    std::vector<PinController*> pins;  // in hierarchy order
    std::vector<std::string> names;    // as the driver's "hold" finds them

    double SimSeconds() const { return static_cast<double>(frames) / 60.0; }

    void Frame() {
        harness->Step(1);
        ++frames;
    }

    LevelController* Level() const { return LevelController::instance.get(); }
    LevelScreen* Ui() const { return LevelScreen::Current(); }

    bool PopupShowing() const {
        LevelScreen* ui = Ui();
        return ui && ui->IsPopupActive();
    }
    bool Decided() const {
        LevelController* level = Level();
        LevelScreen* ui = Ui();
        return (ui && ui->isLose) ||
               (level && (level->isExecutedActionWin || level->isExecutedActionLose));
    }
    Outcome Result() const {
        LevelController* level = Level();
        LevelScreen* ui = Ui();
        if (!level) return Outcome::Undecided;
        if ((ui && ui->isLose) || level->isExecutedActionLose) return Outcome::Loss;
        if (level->isExecutedActionWin) return Outcome::Win;
        return Outcome::Undecided;
    }

    // At rest: no dynamic body awake and moving, and no win or lose test
    // waiting to run.
    bool AtRest() const {
        if (LevelController* level = Level()) {
            if (level->IsCallPending("CheckWin") || level->IsCallPending("CheckLose")) return false;
        }
        for (RigidBody* body : harness->engine().scenes().active().FindComponents<RigidBody>()) {
            if (body->bodyType() != BodyType::Dynamic || body->IsSleeping()) continue;
            Vec2 v = body->velocity();
            if (std::sqrt(v.x * v.x + v.y * v.y) > kRestSpeed) return false;
        }
        return true;
    }

    // Runs frames until the world rests (after at least `minimum` seconds)
    // or `cap` seconds have passed.
    void WaitForRest(double minimum, double cap) {
        long start = frames;
        int still = 0;
        while ((frames - start) / 60.0 < cap) {
            Frame();
            still = AtRest() ? still + 1 : 0;
            if ((frames - start) / 60.0 >= minimum && still >= kRestFrames) return;
        }
    }

    // Runs frames until a result popup shows or `cap` seconds have passed.
    void WaitForResult(double cap) {
        long start = frames;
        while (!PopupShowing() && (frames - start) / 60.0 < cap) Frame();
    }

    // Holds the pointer on the pin until it moves (or a second passes).
    void Pull(PinController& pin) {
        Vec2 screen = ObjectLocator::ScreenPoint(*pin.object());
        Input::QueueMove(screen);
        Input::QueuePress(screen);
        long start = frames;
        Frame();
        while (!pin.isMoved && (frames - start) / 60.0 < kHoldCapSeconds) Frame();
        Input::QueueRelease(screen);
        Frame();
    }
};

// The name by which the driver's "hold" presses this pin: the outermost
// placed object that the name finds and whose tap point lies on the pin, else
// the pin's path.
std::string DriverName(PinController& pin, SceneObject* levelRoot) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = pin.object(); o && o != levelRoot; o = o->parent()) chain.push_back(o);
    std::optional<Rect> bounds = ObjectLocator::ColliderBounds(*pin.object());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* candidate = *it;
        if (ObjectLocator::Find(candidate->name()) != candidate) continue;
        if (candidate == pin.object()) return candidate->name();
        if (!bounds) continue;
        Vec2 tap = ObjectLocator::ScreenPoint(*candidate);
        Vec2 lo = ObjectLocator::WorldToScreen(bounds->min);
        Vec2 hi = ObjectLocator::WorldToScreen(bounds->max);
        if (tap.x >= std::min(lo.x, hi.x) - 1 && tap.x <= std::max(lo.x, hi.x) + 1 &&
            tap.y >= std::min(lo.y, hi.y) - 1 && tap.y <= std::max(lo.y, hi.y) + 1) {
            return candidate->name();
        }
    }
    return pin.object()->Path();
}

// One engine per process, kept from play to play so the assets stay parsed.
// Each play still starts from a fresh load of the play scene, with the same
// random seed and a fresh in-memory player store.
std::unique_ptr<HeadlessHarness>& SharedHarness() {
    static std::unique_ptr<HeadlessHarness> harness;
    return harness;
}
std::optional<std::filesystem::path>& SharedHarnessRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

HeadlessHarness& AcquireHarness(const std::optional<std::filesystem::path>& assetsDir) {
    std::unique_ptr<HeadlessHarness>& harness = SharedHarness();
    if (harness && SharedHarnessRoot() == assetsDir) {
        Random::Seed(1);
        PreferenceStore::OpenCurrentInMemory();
        return *harness;
    }
    harness.reset();
    HarnessOptions options;
    if (assetsDir) options.extraAssetRoots.push_back(*assetsDir);
    harness = std::make_unique<HeadlessHarness>(options);
    SharedHarnessRoot() = assetsDir;
    return *harness;
}

// Before forking workers and when done: the engine goes, with its scenes.
void ReleaseHarness() {
    SharedHarness().reset();
    SharedHarnessRoot().reset();
}

// Loads the level in the play scene; false with `error` when it cannot.
bool Start(Play& play, const std::string& name,
           const std::optional<std::filesystem::path>& assetsDir, std::string& error) {
    play.harness = &AcquireHarness(assetsDir);
    if (!AssetDatabase::Get().Locate("maps/" + name, ".json")) {
        error = "no level file maps/" + name + ".json";
        return false;
    }
    LevelManager::specialMapName = name;
    if (!play.harness->LoadScene(kPlaySceneIndex)) {
        LevelManager::specialMapName.clear();
        error = "the play scene cannot be loaded";
        return false;
    }
    play.Frame();  // first enables: pieces register, the level starts
    LevelManager* manager = play.harness->engine().scenes().active().FindComponent<LevelManager>();
    SceneObject* root = manager ? manager->level() : nullptr;
    if (!root || !play.Level()) {
        error = "the level object was not created (see the log)";
        return false;
    }
    for (PinController* pin : root->GetComponentsInChildren<PinController>()) {
        play.pins.push_back(pin);
        play.names.push_back(DriverName(*pin, root));
    }
    return true;
}

// Plays one order; `decidedAt` is the number of pulls after which a result
// popup showed (the order's later pulls could not change it), or the order's
// length.
Outcome PlayOrderOnce(const std::string& name,
                      const std::optional<std::filesystem::path>& assetsDir,
                      const std::vector<int>& order, size_t& decidedAt, double& sim) {
    Play play;
    std::string error;
    decidedAt = order.size();
    if (!Start(play, name, assetsDir, error)) {
        sim += play.SimSeconds();
        return Outcome::Undecided;
    }
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] < 0 || order[k] >= static_cast<int>(play.pins.size())) break;
        PinController* pin = play.pins[order[k]];
        play.Pull(*pin);
        play.WaitForRest(kPinSlideSeconds, kRestCapSeconds);
        if (play.Decided()) play.WaitForResult(kRestCapSeconds);
        if (play.PopupShowing()) {
            decidedAt = k + 1;
            sim += play.SimSeconds();
            return play.Result();
        }
    }
    play.WaitForResult(kResultCapSeconds);
    sim += play.SimSeconds();
    return play.Result();
}

// Every order that starts with one of `firstPins`, in lexicographic order,
// skipping the orders whose prefix already decided the level.
struct Tally {
    long orders = 0, replays = 0, wins = 0, losses = 0, undecided = 0;
    bool pruned = false;
    std::vector<int> winningOrder;
    double sim = 0;
};

Tally Search(const std::string& name, const std::optional<std::filesystem::path>& assetsDir,
             int pinCount, const std::vector<int>& firstPins, long budget) {
    Tally t;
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
            Outcome o = PlayOrderOnce(name, assetsDir, order, decidedAt, t.sim);
            ++t.replays;
            long covered = Factorial(pinCount - static_cast<int>(decidedAt));
            t.orders += covered;
            if (o == Outcome::Win) {
                t.wins += covered;
                if (t.winningOrder.empty())
                    t.winningOrder.assign(order.begin(), order.begin() + decidedAt);
            } else if (o == Outcome::Loss) {
                t.losses += covered;
            } else {
                t.undecided += covered;
            }
            // Next order with a different prefix of length decidedAt (the
            // first element stays: it belongs to this subtree).
            std::sort(order.begin() + decidedAt, order.end(), std::greater<int>());
            more = decidedAt > 1 && std::next_permutation(order.begin() + 1, order.end());
            if (decidedAt <= 1) more = false;
        }
    }
    return t;
}

Json TallyJson(const Tally& t) {
    return Json{{"orders", t.orders},
                {"replays", t.replays},
                {"wins", t.wins},
                {"losses", t.losses},
                {"undecided", t.undecided},
                {"pruned", t.pruned},
                {"winning", t.winningOrder},
                {"sim", t.sim}};
}

Tally TallyFrom(const Json& j) {
    Tally t;
    t.orders = j.value("orders", 0L);
    t.replays = j.value("replays", 0L);
    t.wins = j.value("wins", 0L);
    t.losses = j.value("losses", 0L);
    t.undecided = j.value("undecided", 0L);
    t.pruned = j.value("pruned", false);
    t.winningOrder = j.value("winning", std::vector<int>{});
    t.sim = j.value("sim", 0.0);
    return t;
}

// Runs the subtrees of first pins in `jobs` worker processes (each its own
// engine) and adds up what they found. Workers that fail count as undecided.
Tally SearchInWorkers(const std::string& name,
                      const std::optional<std::filesystem::path>& assetsDir, int pinCount, int jobs,
                      long budget) {
    jobs = std::max(1, std::min(jobs, pinCount));
    std::vector<std::vector<int>> shares(jobs);
    for (int i = 0; i < pinCount; ++i) shares[i % jobs].push_back(i);
    long shareBudget = std::max(1L, budget / jobs);
    if (jobs == 1) return Search(name, assetsDir, pinCount, shares[0], shareBudget);

    ReleaseHarness();  // each worker builds its own engine
    std::fflush(stdout);
    std::fflush(stderr);
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> workers;
    Tally total;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            Log::Error("level checker: cannot open a pipe to a worker");
            Tally t = Search(name, assetsDir, pinCount, shares[j], shareBudget);
            total.sim += t.sim;
            continue;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string text =
                TallyJson(Search(name, assetsDir, pinCount, shares[j], shareBudget)).dump();
            size_t written = 0;
            while (written < text.size()) {
                ssize_t n = write(fds[1], text.data() + written, text.size() - written);
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
            close(fds[1]);
            _exit(0);  // the worker's engine and store die with it
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            Log::Error("level checker: cannot start a worker; checking in this process");
            Tally t = Search(name, assetsDir, pinCount, shares[j], shareBudget);
            workers.push_back({-1, -1});
            total.orders += t.orders;
            total.replays += t.replays;
            total.wins += t.wins;
            total.losses += t.losses;
            total.undecided += t.undecided;
            total.pruned = total.pruned || t.pruned;
            if (total.winningOrder.empty()) total.winningOrder = t.winningOrder;
            total.sim += t.sim;
            continue;
        }
        workers.push_back({pid, fds[0]});
    }
    for (size_t j = 0; j < workers.size(); ++j) {
        if (workers[j].pid < 0) continue;
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(workers[j].fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        close(workers[j].fd);
        int status = 0;
        waitpid(workers[j].pid, &status, 0);
        Json j2 = Json::parse(text, nullptr, false);
        if (j2.is_discarded() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A worker that died leaves its share unknown: undecided, and the
            // level cannot pass on orders it did not see.
            long share = static_cast<long>(shares[j].size()) * Factorial(pinCount - 1);
            total.orders += share;
            total.undecided += share;
            Log::Error("level checker: a worker checking " + name + " failed");
            continue;
        }
        Tally t = TallyFrom(j2);
        total.orders += t.orders;
        total.replays += t.replays;
        total.wins += t.wins;
        total.losses += t.losses;
        total.undecided += t.undecided;
        total.pruned = total.pruned || t.pruned;
        if (total.winningOrder.empty() && !t.winningOrder.empty())
            total.winningOrder = t.winningOrder;
        total.sim += t.sim;
    }
    return total;
}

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
            if (entry.path().extension() == ".json" && stem.rfind("map_story", 0) == 0)
                story.push_back(stem);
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
        Play play;
        std::string error;
        if (!Start(play, name, assetsDir, error)) {
            result.error = error;
            result.simSeconds = play.SimSeconds();
            ReleaseHarness();
            result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
            return result;
        }
        result.loaded = true;
        names = play.names;
        play.WaitForResult(kResultCapSeconds);
        result.wonWithoutPull = play.Result() == Outcome::Win;
        result.simSeconds += play.SimSeconds();
    }
    result.pins = static_cast<int>(names.size());
    if (result.pins > 0) {
        long budget = result.pins > kExhaustivePins ? kPrunedPlayBudget : Factorial(result.pins);
        Tally t = SearchInWorkers(name, assetsDir, result.pins, jobs, budget);
        result.orders = t.orders;
        result.replays = t.replays;
        result.wins = t.wins;
        result.losses = t.losses;
        result.undecided = t.undecided;
        result.pruned = t.pruned;
        for (int i : t.winningOrder) result.winningOrder.push_back(names[static_cast<size_t>(i)]);
        result.simSeconds += t.sim;
    }
    ReleaseHarness();
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return result;
}

std::string LevelChecker::PlayOrder(const std::string& name,
                                    const std::optional<std::filesystem::path>& assetsDir,
                                    const std::vector<std::string>& pinNames, double* simSeconds) {
    Play survey;
    std::string error;
    if (!Start(survey, name, assetsDir, error)) {
        Log::Error("level " + name + ": " + error);
        ReleaseHarness();
        return "undecided";
    }
    std::vector<std::string> names = survey.names;
    std::vector<int> order;
    for (const auto& pin : pinNames) {
        auto it = std::find(names.begin(), names.end(), pin);
        order.push_back(it == names.end() ? -1 : static_cast<int>(it - names.begin()));
    }
    size_t decidedAt = 0;
    double sim = 0;
    Outcome o = PlayOrderOnce(name, assetsDir, order, decidedAt, sim);
    ReleaseHarness();
    if (simSeconds) *simSeconds = sim;
    return OutcomeName(o);
}

int LevelChecker::Run(const LevelCheckOptions& options) {
    if (options.assetsDir) {
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    std::vector<std::string> names = options.names.empty() ? DefaultLevelNames() : options.names;
    const bool quiet = true;
    Log::SetEchoToStderr(!quiet);  // the log file keeps every line; the report stays readable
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
                       {"sim_seconds", r.simSeconds},
                       {"wall_seconds", r.wallSeconds}};
            if (!r.loaded) level["error"] = r.error;
            if (r.wonWithoutPull) level["won_without_pull"] = true;
            levels.push_back(level);
        }
        std::printf("%s\n",
                    Json{{"levels", levels}, {"sim_seconds_per_wall_second", rate}}.dump().c_str());
    } else {
        for (const auto& r : results) {
            if (!r.loaded) {
                std::printf("%-22s FAIL: %s\n", r.name.c_str(), r.error.c_str());
                continue;
            }
            std::string order;
            for (const auto& n : r.winningOrder) order += (order.empty() ? "" : " ") + n;
            std::printf(
                "%-22s pins %d, orders %ld%s (played %ld), wins %ld, losses %ld, undecided %ld, "
                "sim %.1f s, wall %.2f s%s%s%s\n",
                r.name.c_str(), r.pins, r.orders, r.pruned ? " (pruned)" : "", r.replays, r.wins,
                r.losses, r.undecided, r.simSeconds, r.wallSeconds, r.wins ? ", wins with: " : "",
                order.c_str(),
                r.wonWithoutPull ? "  FAIL: won without a pull"
                : r.wins == 0    ? "  FAIL: no winning order"
                                 : "");
        }
        std::printf("%zu level(s), %s; %.1f simulated seconds per wall second\n", results.size(),
                    failed ? "FAILED" : "all good", rate);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace ph
