// Template caching: the time to load a template that places others (from a
// cold cache) and the memory and objects the cache then holds, for the two
// shapes the limits allow at their largest: a chain of templates as deep as
// the nesting limit, and one template placing a small piece as often as the
// limits let it. A cached template shares what it places, so the cache grows
// with the files, and the copy (Instantiate) expands it.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLimits.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneObject.h"

namespace {
namespace fs = std::filesystem;
using ph::AssetDatabase;
using ph::AssetLimits;

// `own` plain children under the root, then (unless empty) a placed `next`.
std::string TemplateText(int own, const std::string& next, int placements) {
    std::string children;
    for (int i = 0; i < own; ++i) {
        children += (children.empty() ? "" : ",") + std::string("{\"name\":\"O") +
                    std::to_string(i) + "\",\"position\":[" + std::to_string(i) + ",1]}";
    }
    for (int i = 0; i < placements; ++i) {
        children += (children.empty() ? "" : ",") + std::string("{\"template\":\"") + next +
                    "\",\"position\":[" + std::to_string(i) + ",0]}";
    }
    return "{\"kind\":\"template\",\"root\":{\"name\":\"R\",\"children\":[" + children + "]}}";
}

fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "pinhaven-bench-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// t0 places t1 places ... t15: each has `own` objects of its own, so the
// top one builds 16 * (own + 1) objects, within the object limit.
fs::path MakeChain(int depth, int own) {
    fs::path root = MakeRoot();
    for (int i = 0; i < depth; ++i) {
        bool last = i + 1 == depth;
        Write(root / ("chain/t" + std::to_string(i) + ".json"),
              TemplateText(own, "chain/t" + std::to_string(i + 1), last ? 0 : 1));
    }
    return root;
}

// One template placing a four-object piece `count` times.
fs::path MakeSiblings(int count) {
    fs::path root = MakeRoot();
    Write(root / "siblings/piece.json", TemplateText(3, "", 0));
    Write(root / "siblings/top.json", TemplateText(0, "siblings/piece", count));
    return root;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void LoadCold(benchmark::State& state, const fs::path& root, const std::string& name) {
    AssetDatabase& db = AssetDatabase::Get();
    db.SetRoots({root});
    std::size_t held = 0;
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.ClearCache();
        malloc_trim(0);
        std::size_t before = HeapInUse();
        state.ResumeTiming();
        const ph::SceneObject* top = db.LoadTemplate(name);
        benchmark::DoNotOptimize(top);
        state.PauseTiming();
        if (!top) state.SkipWithError(("cannot load " + name).c_str());
        held = HeapInUse() - before;
        objects = db.CachedTemplates().objects;
        state.ResumeTiming();
    }
    state.counters["cache_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["cached_objects"] = objects;
    db.ClearCache();
    db.SetRoots({AssetDatabase::BuiltInRoot()});
    fs::remove_all(root);
}

void Instantiate(benchmark::State& state, const fs::path& root, const std::string& name) {
    AssetDatabase& db = AssetDatabase::Get();
    db.SetRoots({root});
    const ph::SceneObject* top = db.LoadTemplate(name);
    if (!top) state.SkipWithError(("cannot load " + name).c_str());
    for (auto _ : state) {
        if (!top) break;
        std::unique_ptr<ph::SceneObject> copy = ph::ObjectCloner::Clone(*top);
        benchmark::DoNotOptimize(copy.get());
    }
    db.ClearCache();
    db.SetRoots({AssetDatabase::BuiltInRoot()});
    fs::remove_all(root);
}

constexpr int kChainOwn = AssetLimits::kMaxObjects / AssetLimits::kMaxTemplateNesting - 1;
constexpr int kSiblings = AssetLimits::kMaxObjects / 4 - 1;

void BM_LoadChainAtTheNestingLimit(benchmark::State& state) {
    LoadCold(state, MakeChain(AssetLimits::kMaxTemplateNesting, kChainOwn), "chain/t0");
}
void BM_LoadManySiblings(benchmark::State& state) {
    LoadCold(state, MakeSiblings(std::min(kSiblings, AssetLimits::kMaxPlacedTemplates - 1)),
             "siblings/top");
}
void BM_InstantiateChainAtTheNestingLimit(benchmark::State& state) {
    Instantiate(state, MakeChain(AssetLimits::kMaxTemplateNesting, kChainOwn), "chain/t0");
}
void BM_InstantiateManySiblings(benchmark::State& state) {
    Instantiate(state, MakeSiblings(std::min(kSiblings, AssetLimits::kMaxPlacedTemplates - 1)),
                "siblings/top");
}

// Every shipped level loaded cold, then copied from the cache (a copy expands
// the pieces a level shares and reads their overrides onto it).
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    fs::path maps = AssetDatabase::BuiltInRoot() / "maps";
    for (const auto& file : fs::directory_iterator(maps)) {
        if (file.path().extension() == ".json")
            names.push_back("maps/" + file.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void BM_LoadShippedLevels(benchmark::State& state) {
    AssetDatabase& db = AssetDatabase::Get();
    db.SetRoots({AssetDatabase::BuiltInRoot()});
    std::vector<std::string> names = ShippedLevels();
    for (const std::string& name : names) db.LoadTemplate(name);  // sprites and sounds once
    for (auto _ : state) {
        state.PauseTiming();
        db.ClearCache();
        state.ResumeTiming();
        for (const std::string& name : names) benchmark::DoNotOptimize(db.LoadTemplate(name));
    }
    state.counters["levels"] = static_cast<double>(names.size());
}

void BM_InstantiateShippedLevels(benchmark::State& state) {
    AssetDatabase& db = AssetDatabase::Get();
    db.SetRoots({AssetDatabase::BuiltInRoot()});
    std::vector<const ph::SceneObject*> levels;
    for (const std::string& name : ShippedLevels()) {
        if (const ph::SceneObject* level = db.LoadTemplate(name)) levels.push_back(level);
    }
    for (auto _ : state) {
        for (const ph::SceneObject* level : levels) {
            std::unique_ptr<ph::SceneObject> copy = ph::ObjectCloner::Clone(*level);
            benchmark::DoNotOptimize(copy.get());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}

BENCHMARK(BM_LoadChainAtTheNestingLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManySiblings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateChainAtTheNestingLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateManySiblings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
