#pragma once

#include <memory>
#include <vector>

#include "platform/app/EngineModule.h"
#include "platform/app/GameClock.h"

namespace ph {

class Lifecycle;
class CallScheduler;
class RoutineRunner;
class SceneManager;

struct EngineOptions {
    // The frame length of headless runs (and the default of RunFrame()).
    float frameSeconds = 1.0f / 60.0f;
    // Never let one frame jump further than this (a window dragged, a debugger stop).
    float maxFrameSeconds = 0.1f;
};

// One running game: its clock, scenes, component lifecycle, delayed calls,
// routines and engine modules. The window and every headless run advance it
// through the same RunFrame, so tests exercise the real loop. One engine runs
// at a time; game code reaches it through Engine::Current().
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame: input, updates, physics, delayed calls and routines, tweens,
    // deferred destruction, pending scene load, render.
    void RunFrame(float realDeltaSeconds);
    void RunFrame() { RunFrame(options_.frameSeconds); }
    // Runs the app-quit hooks (once).
    void Quit();
    bool hasQuit() const { return quit_; }

    const EngineOptions& options() const { return options_; }
    GameClock& clock() { return clock_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    CallScheduler& calls() { return *calls_; }
    RoutineRunner& routines() { return *routines_; }
    SceneManager& scenes() { return *scenes_; }

    template <class T>
    T* module() const {
        for (auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }
    void AddModule(std::unique_ptr<EngineModule> module);

  private:
    EngineOptions options_;
    GameClock clock_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<CallScheduler> calls_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    Engine* previous_ = nullptr;
    bool quit_ = false;
};

}  // namespace ph
