// The engine core's own costs: a frame's component updates, and copying a
// template into the scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Two small components of the kind levels are made of: each update does a
// little work on its object so the loop cannot be optimised away.
class Spinner : public Component {
  public:
    float speed = 1.0f;
    float angle = 0.0f;
    void OnUpdate() override { angle += speed; }
};
PH_REGISTER_COMPONENT(Spinner) {
    type.Field("speed", &Spinner::speed);
}

class Counter : public Component {
  public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};
PH_REGISTER_COMPONENT(Counter) {}

void BM_ComponentUpdate(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    HeadlessHarness harness;
    const int objects = 1000;
    for (int i = 0; i < objects; ++i) {
        SceneObject* o = SceneObject::Create("O");
        o->AddComponent<Spinner>();
        o->AddComponent<Counter>();
    }
    harness.Step(1);  // starts
    for (auto _ : state) harness.Step(1);
    // Items are component updates: the figure per item is the engine's cost of one.
    state.SetItemsProcessed(state.iterations() * objects * 2);
}
BENCHMARK(BM_ComponentUpdate);

// A temporary asset root holding a 50-object template (a level-sized piece).
class TemplateRoot {
  public:
    TemplateRoot() {
        std::random_device device;
        dir_ = std::filesystem::temp_directory_path() /
               ("pinhaven-bench-core-" + std::to_string(device()));
        std::filesystem::create_directories(dir_ / "templates");
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 49; ++i) {
            children.push_back(
                {{"name", "Part" + std::to_string(i)},
                 {"position", {i % 7, i / 7, 0}},
                 {"components",
                  {{{"type", "Spinner"}, {"fields", {{"speed", i}}}}, {{"type", "Counter"}}}}});
        }
        nlohmann::json doc = {{"kind", "template"},
                              {"root", {{"name", "Piece"}, {"children", children}}}};
        std::ofstream(dir_ / "templates" / "piece50.json") << doc.dump();
    }
    ~TemplateRoot() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

void BM_InstantiateTemplate(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    TemplateRoot root;
    HeadlessHarness harness({.extraAssetRoots = {root.dir()}});
    if (!harness.Instantiate("templates/piece50")) return state.SkipWithError("template refused");
    int live = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SceneObject::Instantiate("templates/piece50"));
        if (++live == 100) {
            state.PauseTiming();
            for (const auto& o : harness.engine().scenes().active().roots()) {
                SceneObject::Destroy(o.get());
            }
            harness.Step(1);
            live = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
}  // namespace ph

BENCHMARK_MAIN();
