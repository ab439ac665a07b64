// The story screens' costs, headless, engine plus game:
// - BM_CutSceneSceneLoad: building the cut-scene scene (its nine shots, each
//   a skeleton of up to three characters, and their backdrops) once its
//   assets are cached, and its first frame;
// - BM_StoryShotFrame: one frame while the court shot plays (three characters
//   in one skeleton, about 150 bones).

#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/progress/UserData.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"

namespace ph {
namespace {

constexpr int kCutScene = 4;
constexpr int kCourtStoryScene = 1;  // its second shot, 1_2, has the whole cast

void BM_CutSceneSceneLoad(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    HeadlessHarness harness;
    harness.LoadScene(kCutScene);  // parse and rasterise once
    harness.Step(1);
    for (auto _ : state) {
        harness.LoadScene(kCutScene);
        harness.Step(1);
    }
}
BENCHMARK(BM_CutSceneSceneLoad)->Unit(benchmark::kMillisecond);

void BM_StoryShotFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    HeadlessHarness harness;
    UserData::currentCutSceneIndex(kCourtStoryScene);
    harness.LoadScene(kCutScene);
    harness.Advance(5.8f);  // past the street shot and the fade, into the court
    int frames = 0;
    for (auto _ : state) {
        harness.Step(1);
        if (++frames == 200) {  // stay inside the shot
            state.PauseTiming();
            harness.LoadScene(kCutScene);
            harness.Advance(5.8f);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StoryShotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ph

BENCHMARK_MAIN();
