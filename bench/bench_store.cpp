// The cost of one UserData property write and read on a store in a temporary
// directory. A write commits its own transaction and fsyncs the WAL, so its
// figure is mostly the disk's sync time.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "foundation/progress/UserData.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;

class StoreDirectory {
  public:
    StoreDirectory() {
        std::string pattern = (fs::temp_directory_path() / "pinhaven-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        ph::Log::SetEchoToStderr(false);
        ok_ = !dir_.empty() && ph::PreferenceStore::OpenCurrent(dir_).Usable();
    }
    ~StoreDirectory() {
        ph::PreferenceStore::CloseCurrent();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    bool Ok() const { return ok_; }

  private:
    fs::path dir_;
    bool ok_ = false;
};

void BM_PrefWrite(benchmark::State& state) {
    StoreDirectory store;
    if (!store.Ok()) return state.SkipWithError("cannot open a store");
    int coins = 0;
    for (auto _ : state) ph::UserData::coin(++coins);
    if (ph::UserData::coin() != coins) state.SkipWithError("a write was lost");
}
BENCHMARK(BM_PrefWrite);

void BM_PrefRead(benchmark::State& state) {
    StoreDirectory store;
    if (!store.Ok()) return state.SkipWithError("cannot open a store");
    ph::UserData::coin(450);
    for (auto _ : state) benchmark::DoNotOptimize(ph::UserData::coin());
}
BENCHMARK(BM_PrefRead);

}  // namespace

BENCHMARK_MAIN();
