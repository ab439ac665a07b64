#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/Time.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/ProjectSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/Random.h"

namespace ph {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Everything a run needs before its first frame: data directory and log file,
// preference store, asset roots, random seed and calendar. False when the
// player's store cannot be used: the game does not run without saving.
bool Prepare(const LaunchOptions& options) {
    DataDirectory::Set(DataDirectory::Resolve(options.dataDir));
    Log::OpenFile(DataDirectory::Get() / "pinhaven.log");
    StoreOpenResult store = PreferenceStore::OpenCurrent(DataDirectory::Get());
    if (!store.Usable()) return false;  // the store has said why in the log
    if (options.assetsDir) {
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    ProjectSettings::Reload();
    std::uint64_t seed = options.seed.value_or(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Seed(seed);
    if (options.date) Calendar::SetOverride(*options.date);
    return true;
}

int RunHeadlessLoop(const LaunchOptions& options, bool saidNoWindow) {
    Engine engine;
    int startScene = options.startScene.value_or(0);
    std::string error;
    if (!engine.scenes().LoadSceneNow(startScene, &error)) {
        std::fprintf(stderr, "pinhaven: cannot start scene %d: %s\n", startScene, error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.runSeconds) {
        // As fast as the machine allows: a fixed step, no waiting.
        while (Time::unscaledTime() + 1e-4 < *options.runSeconds && !gStop) engine.RunFrame();
    } else {
        if (saidNoWindow) {
            std::fprintf(stderr,
                         "pinhaven: no window yet, running the headless frame loop in real time "
                         "(Ctrl+C to stop)\n");
        }
        auto next = std::chrono::steady_clock::now();
        double lastReport = 0;
        while (!gStop) {
            engine.RunFrame();
            if (Time::unscaledTime() - lastReport >= 1.0) {
                lastReport = Time::unscaledTime();
                std::fprintf(stderr, "pinhaven: %.0f s, frame %llu, scene %d \"%s\"\n", lastReport,
                             Time::frameCount(), engine.scenes().activeBuildIndex(),
                             engine.scenes().active().name().c_str());
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    engine.Quit();
    return 0;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    if (options.Has("help")) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!Prepare(options)) return 2;
    int code = RunHeadlessLoop(options, !options.headless);
    PreferenceStore::CloseCurrent();
    return code;
}

}  // namespace ph
