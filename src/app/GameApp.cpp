#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/StartupWarmup.h"
#include "foundation/scene_flow/SceneType.h"

#include "level/checker/LevelAutoplay.h"
#include "level/checker/LevelChecker.h"
#include "level/state/LevelTotalsTool.h"
#include "platform/app/Engine.h"
#include "platform/app/Time.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/DataDirectory.h"
#include "platform/core/ProjectSettings.h"
#include "platform/log/Log.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesModule.h"
#include "platform/skeleton/SkeletonPreview.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/Random.h"
#include "platform/window/Window.h"

namespace ph {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

// The developers' tools: they play levels or draw a skeleton, never the
// player's game, so they leave the player's data alone.
bool IsToolRun(const LaunchOptions& options) {
    for (const char* tool :
         {"check-levels", "count-level-totals", "write-hints", "autoplay", "preview-skeleton"}) {
        if (options.Has(tool)) return true;
    }
    return false;
}

// Everything a run needs before its first frame: data directory and log file,
// preference store, asset roots, random seed and calendar. False when the
// player's store cannot be used: the game does not run without saving. A tool
// uses an in-memory store and logs to standard error only, unless it is given
// a data directory of its own (where its log then goes): it never creates or
// touches the player's data directory.
bool Prepare(const LaunchOptions& options) {
    if (IsToolRun(options)) {
        if (options.dataDir) {
            DataDirectory::Set(DataDirectory::Resolve(options.dataDir));
            Log::OpenFile(DataDirectory::Get() / "pinhaven.log");
        }
        PreferenceStore::OpenCurrentInMemory();
    } else {
        DataDirectory::Set(DataDirectory::Resolve(options.dataDir));
        Log::OpenFile(DataDirectory::Get() / "pinhaven.log");
        StoreOpenResult store = PreferenceStore::OpenCurrent(DataDirectory::Get());
        if (!store.Usable()) return false;  // the store has said why in the log
    }
    if (options.assetsDir) {
        AssetDatabase::Get().SetRoots({*options.assetsDir, AssetDatabase::BuiltInRoot()});
    }
    ProjectSettings::Reload();
    std::uint64_t seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Seed(seed);
    if (options.date) Calendar::SetOverride(*options.date);
    ServicesModule::SetLaunchOverrides(
        {options.Value("network").value_or(""), options.Value("remote-config").value_or("")});
    return true;
}

bool StartScene(Engine& engine, const LaunchOptions& options) {
    if (options.Has("preview-skeleton")) return SkeletonPreview::Start(engine, options);
    int startScene = options.startScene.value_or(0);
    std::string error;
    if (!engine.scenes().LoadSceneNow(startScene, &error)) {
        std::fprintf(stderr, "pinhaven: cannot start scene %d: %s\n", startScene, error.c_str());
        return false;
    }
    return true;
}

// --screenshot FILE [--after S]: the frame at S seconds of game time (0 when
// not given) is saved. Returns false when there is nothing to capture.
struct ScreenshotPlan {
    std::string file;
    float after = 0.0f;
    bool taken = false;
    bool ok = false;
};

ScreenshotPlan PlanScreenshot(const LaunchOptions& options) {
    ScreenshotPlan plan;
    if (auto file = options.Value("screenshot")) plan.file = *file;
    if (auto after = options.Value("after")) plan.after = std::stof(*after);  // checked by Parse
    return plan;
}

// Asks for the screenshot during the frame that reaches its time.
void RequestScreenshotWhenDue(Engine& engine, ScreenshotPlan& plan) {
    RenderModule* render = engine.module<RenderModule>();
    if (plan.file.empty() || plan.taken || !render) return;
    if (Time::unscaledTime() + engine.options().frameSeconds + 1e-4 < plan.after) return;
    plan.taken = true;
    render->RequestScreenshot(plan.file, [&plan](bool ok, const std::string& error) {
        plan.ok = ok;
        if (!ok) std::fprintf(stderr, "pinhaven: screenshot failed: %s\n", error.c_str());
    });
}

int RunHeadlessLoop(const LaunchOptions& options, bool fellBack) {
    Engine engine;
    if (RenderModule* render = engine.module<RenderModule>()) {
        render->SetPhysicsDebug(options.Has("physics-debug"));
    }
    // --drive: the driver listens from before the first scene, so its log holds the start-up.
    std::unique_ptr<AutomationDriver> driver;
    if (options.Has("drive")) {
        driver =
            std::make_unique<AutomationDriver>(engine, AutomationDriver::StandardOutputAnswers());
    }
    if (!StartScene(engine, options)) return 1;
    if (driver) return driver->RunSource(*options.Value("drive"));
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    ScreenshotPlan shot = PlanScreenshot(options);
    if (!shot.file.empty()) {
        // As fast as the machine allows up to the screenshot, then stop.
        while (!shot.taken && !gStop) {
            RequestScreenshotWhenDue(engine, shot);
            engine.RunFrame();
        }
        engine.Quit();
        return shot.ok ? 0 : 1;
    }
    if (options.runSeconds) {
        // As fast as the machine allows: a fixed step, no waiting.
        while (Time::unscaledTime() + 1e-4 < *options.runSeconds && !gStop) engine.RunFrame();
    } else {
        if (fellBack) {
            std::fprintf(stderr,
                         "pinhaven: no window could be opened, running the headless frame loop in "
                         "real time (Ctrl+C to stop)\n");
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

// What a splash frame spends on getting the home scene ready (of its 16.7 ms).
constexpr double kWarmupSecondsPerFrame = 0.006;

// The window: real frame times (the engine caps a long one), vertical sync
// when the driver has it, else a sleep to about 60 frames a second.
int RunWindowLoop(const LaunchOptions& options, Window& window) {
    AudioSystem::SetDefaultOutput(AudioOutput::Device);  // silent, with a warning, without one
    Engine engine;
    RenderModule* render = engine.module<RenderModule>();
    if (render) {
        render->AttachSurface(&window);
        render->SetPhysicsDebug(options.Has("physics-debug"));
    }
    if (!StartScene(engine, options)) return 1;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    ScreenshotPlan shot = PlanScreenshot(options);
    // The splash's second is idle: the home scene's assets get ready in it.
    std::optional<StartupWarmup> warmup;
    if (engine.scenes().activeBuildIndex() == SceneType::splash) {
        warmup.emplace(engine.scenes().ScenePath(SceneType::home), window.textures());
    }
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    auto next = last + frame;
    int shownScene = -1;
    while (!gStop && window.PumpEvents()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        RequestScreenshotWhenDue(engine, shot);
        engine.RunFrame(dt);
        if (engine.scenes().activeBuildIndex() != shownScene) {
            // The first frame of a scene has been presented: from here on it
            // takes input (bench/measure_window.py times start-up by this).
            const bool firstFrame = shownScene < 0;
            shownScene = engine.scenes().activeBuildIndex();
            Log::Info("Scene \"" + engine.scenes().active().name() + "\" is on screen");
            if (firstFrame) window.ShowIcon();  // not worth delaying the first frame for
        }
        if (warmup) {
            // From the splash's second frame on, and never past the splash.
            if (shownScene != SceneType::splash) {
                warmup.reset();
            } else if (Time::frameCount() > 1 && !warmup->Work(kWarmupSecondsPerFrame)) {
                warmup.reset();
            }
        }
        if (options.runSeconds && Time::unscaledTime() + 1e-4 >= *options.runSeconds) break;
        if (!window.vsync()) {
            std::this_thread::sleep_until(next);
            next = std::max(next + frame, Clock::now());
        }
    }
    if (render) render->AttachSurface(nullptr);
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
    if (options.Has("count-level-totals")) {  // a level makers' tool, no game run
        const int result = LevelTotalsTool::Run(options.positional, options.assetsDir);
        PreferenceStore::CloseCurrent();
        return result;
    }
    if (options.Has("write-hints")) {  // a level makers' tool, no game run
        const int result = LevelChecker::WriteHints(
            {options.positional, options.assetsDir,
             std::max(1, std::atoi(options.Value("jobs").value_or("1").c_str())), false, false});
        PreferenceStore::CloseCurrent();
        return result;
    }
    if (options.Has("check-levels")) {  // a level makers' and CI tool, no game run
        const int result =
            LevelChecker::Run({options.positional, options.assetsDir,
                               std::max(1, std::atoi(options.Value("jobs").value_or("1").c_str())),
                               options.Has("json"), options.Has("curve")});
        PreferenceStore::CloseCurrent();
        return result;
    }
    if (options.Has("autoplay")) {  // a headless demo of the first levels
        const int result = LevelAutoplay::Run(
            std::max(1, std::atoi(options.Value("levels").value_or("3").c_str())),
            options.assetsDir);
        PreferenceStore::CloseCurrent();
        return result;
    }
    int code = 0;
    if (options.headless || options.Has("drive")) {  // a driven run is always headless
        code = RunHeadlessLoop(options, false);
    } else {
        std::string error;
        WindowOptions windowOptions;
        const std::string renderer =
            options.Value("renderer").value_or("auto");  // checked by Parse
        if (renderer == "gpu") windowOptions.renderer = RendererChoice::Gpu;
        if (renderer == "software") windowOptions.renderer = RendererChoice::Software;
        std::unique_ptr<Window> window = Window::Open(windowOptions, &error);
        if (window) {
            code = RunWindowLoop(options, *window);
        } else {
            std::fprintf(stderr, "pinhaven: %s\n", error.c_str());
            code = RunHeadlessLoop(options, true);
        }
    }
    PreferenceStore::CloseCurrent();
    return code;
}

}  // namespace ph
