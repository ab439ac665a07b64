// The tween facility's cost per frame: one tween-phase update of 10,000
// running tweens, the kind a busy screen has (positions, scales, fades and
// sequences, all looping so none ends during the measurement).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"

namespace ph {
namespace {

constexpr int kTweens = 10000;

void BM_TweenUpdate(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    HeadlessHarness harness;
    std::vector<float> alphas(kTweens / 4, 1.0f);
    int made = 0;
    for (int i = 0; made < kTweens; ++i) {
        SceneObject* o = SceneObject::Create("O");
        float d = 0.5f + 0.001f * static_cast<float>(i % 500);
        switch (i % 4) {
            case 0:  // a slide, back and forth
                Tweens::MoveLocalX(o, 5.0f, d)
                    .WithEase(Ease::Linear)
                    .WithLoops(Tween::kForever, LoopMode::Yoyo);
                break;
            case 1:  // a breathing scale
                Tweens::Scale(o, 1.1f, d)
                    .WithEase(Ease::OutBack)
                    .WithLoops(Tween::kForever, LoopMode::Yoyo);
                break;
            case 2: {  // a fade through a getter and a setter
                float* a = &alphas[static_cast<size_t>(i / 4)];
                Tweens::FloatValue(
                    TweenTarget::Plain(a), [a] { return *a; }, [a](float v) { *a = v; }, 0.0f, d)
                    .InUnscaledTime()
                    .WithLoops(Tween::kForever, LoopMode::Yoyo);
                break;
            }
            default: {  // a two-step hop; the sequence counts as one running tween
                Sequence s = Tweens::NewSequence(o);
                s.Append(Tweens::MoveLocalY(o, 1.0f, d).WithEase(Ease::OutBack))
                    .Append(Tweens::MoveLocalY(o, 0.0f, d).WithEase(Ease::OutBounce));
                s.WithLoops(Tween::kForever);
                break;
            }
        }
        ++made;
    }
    harness.Step(2);  // every tween has begun
    Engine& engine = harness.engine();
    TweenModule* tweens = engine.module<TweenModule>();
    if (!tweens || Tweens::RunningCount() != kTweens) {
        state.SkipWithError("the tweens did not start");
        return;
    }
    for (auto _ : state) {
        // The tween phase alone, with the last frame's clock (1/60 s).
        tweens->OnTweens(engine);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    benchmark::DoNotOptimize(alphas.data());
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ph

BENCHMARK_MAIN();
