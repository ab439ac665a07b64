// A shipped level's costs, headless, engine plus game:
// - BM_HeaviestLevelFrame: one frame of the heaviest shipped level (the one
//   with the most physics bodies) while its balls fall, every pin pulled;
// - BM_IdleUiFrame: one frame of that level's play scene with its popups
//   hidden and the game paused (no physics step): the UI's and the frame
//   loop's own share;
// - BM_LevelPhysicsOverhead: during the frames of BM_HeaviestLevelFrame, the
//   engine's physics steps (bringing the world up to date, Box2D, writing
//   poses back, delivering contacts) over Box2D's own steps in them, on the
//   same world in the same run: what the physics layer adds. The game's
//   contact handlers are left out of `layer_over_box2d` (they are the
//   game's rules, not the layer) and counted in `step_over_box2d`;
// - BM_LevelCheckerRate: the level checker on that level in one process,
//   reported as simulated seconds per wall second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "level/catalogue/LevelManager.h"
#include "level/checker/LevelChecker.h"
#include "level/pins/PinController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

constexpr int kPlayScene = 3;
constexpr int kFallingFrames = 120;  // the two seconds after the pulls

std::unique_ptr<HeadlessHarness> LoadLevel(const std::string& name) {
    auto harness = std::make_unique<HeadlessHarness>();
    LevelManager::specialMapName = name;
    harness->LoadScene(kPlayScene);
    harness->Step(1);
    return harness;
}

int BodyCount(HeadlessHarness& harness) {
    return static_cast<int>(harness.engine().scenes().active().FindComponents<RigidBody>().size());
}

const std::string& HeaviestLevel() {
    static const std::string heaviest = [] {
        std::string best;
        int most = -1;
        for (const std::string& name : LevelChecker::DefaultLevelNames()) {
            auto harness = LoadLevel(name);
            int bodies = BodyCount(*harness);
            if (bodies > most) {
                most = bodies;
                best = name;
            }
        }
        return best;
    }();
    return heaviest;
}

void PullEveryPin(HeadlessHarness& harness) {
    for (PinController* pin : harness.engine().scenes().active().FindComponents<PinController>()) {
        pin->OnMovePin();
    }
}

void BM_HeaviestLevelFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const std::string& name = HeaviestLevel();
    std::unique_ptr<HeadlessHarness> harness;
    int frame = kFallingFrames;
    int bodies = 0;
    for (auto _ : state) {
        if (frame == kFallingFrames) {
            state.PauseTiming();
            harness.reset();
            harness = LoadLevel(name);
            bodies = BodyCount(*harness);
            PullEveryPin(*harness);
            frame = 0;
            state.ResumeTiming();
        }
        harness->Step(1);
        ++frame;
    }
    state.SetLabel(name);
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleUiFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const std::string& name = HeaviestLevel();
    std::unique_ptr<HeadlessHarness> harness = LoadLevel(name);
    Time::SetTimeScale(0.0f);
    harness->Step(1);
    for (auto _ : state) harness->Step(1);
    Time::SetTimeScale(1.0f);
    state.SetLabel(name);
}
BENCHMARK(BM_IdleUiFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelPhysicsOverhead(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const std::string& name = HeaviestLevel();
    PhysicsWorld::SetMeasuring(true);
    PhysicsWorld::StepCosts total;
    std::unique_ptr<HeadlessHarness> harness;
    int frame = kFallingFrames;
    auto collect = [&] {
        if (!harness) return;
        for (PhysicsWorld* w : harness->engine().module<PhysicsModule>()->worlds()) {
            total.stepSeconds += w->costs().stepSeconds;
            total.box2dSeconds += w->costs().box2dSeconds;
            total.handlerSeconds += w->costs().handlerSeconds;
            total.steps += w->costs().steps;
        }
    };
    for (auto _ : state) {
        if (frame == kFallingFrames) {
            state.PauseTiming();
            collect();
            harness.reset();
            harness = LoadLevel(name);
            // Only the falling frames count, not the load's first step.
            for (PhysicsWorld* w : harness->engine().module<PhysicsModule>()->worlds())
                w->ResetCosts();
            PullEveryPin(*harness);
            frame = 0;
            state.ResumeTiming();
        }
        harness->Step(1);
        ++frame;
    }
    collect();
    PhysicsWorld::SetMeasuring(false);
    state.SetLabel(name);
    if (total.box2dSeconds > 0) {
        // The layer's step without the game's contact handlers, and with them.
        state.counters["layer_over_box2d"] =
            (total.box2dSeconds + total.layerSeconds()) / total.box2dSeconds;
        state.counters["step_over_box2d"] = total.stepSeconds / total.box2dSeconds;
    }
    if (total.steps > 0) {
        const double steps = static_cast<double>(total.steps);
        state.counters["box2d_us_per_step"] = 1e6 * total.box2dSeconds / steps;
        state.counters["layer_us_per_step"] = 1e6 * total.layerSeconds() / steps;
        state.counters["handlers_us_per_step"] = 1e6 * total.handlerSeconds / steps;
    }
}
BENCHMARK(BM_LevelPhysicsOverhead)->Unit(benchmark::kMicrosecond);

void BM_LevelCheckerRate(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    const std::string& name = HeaviestLevel();
    double sim = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        LevelCheckResult result = LevelChecker::CheckLevel(name, std::nullopt, 1);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sim += result.simSeconds;
        benchmark::DoNotOptimize(result.wins);
    }
    state.SetLabel(name);
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? sim / wall : 0.0;
}
BENCHMARK(BM_LevelCheckerRate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ph

BENCHMARK_MAIN();
