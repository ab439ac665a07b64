/*
 * Owns the game's services and drives them in a fixed order each frame. The constructor makes the
 * engine current and builds services before modules; the destructor unloads scenes while routines
 * and modules still exist, then hands the current place back to the engine before it.
 */
#include "platform/app/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/CallScheduler.h"
#include "platform/time/RoutineRunner.h"

namespace ph {
namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

Engine* Engine::Current() {
    return CurrentEngine();
}

Engine::Engine(EngineOptions options) : options_(options) {
    previous_ = CurrentEngine();
    if (previous_) Log::Warning("A second engine was created; it replaces the first until it ends");
    // Set before the services and modules are built, so their constructors can already use
    // Engine::Current().
    CurrentEngine() = this;
    clock_.fixedDeltaTime = 1.0f / 60.0f;
    lifecycle_ = std::make_unique<Lifecycle>();
    calls_ = std::make_unique<CallScheduler>();
    routines_ = std::make_unique<RoutineRunner>();
    scenes_ = std::make_unique<SceneManager>(*this);
    for (const auto& reg : EngineModule::Registrations()) {
        // A factory may return null to leave its module out.
        if (auto module = reg.factory()) modules_.push_back(std::move(module));
    }
}

Engine::~Engine() {
    // Everything still alive is unloaded with its scene, so every component
    // gets its disable and destroy hooks before the modules go away.
    scenes_->UnloadEverything();
    // Destruction is deferred, so objects from the unload are flushed here, while their hooks can
    // still reach modules.
    lifecycle_->FlushDestroyed();
    routines_.reset();
    modules_.clear();
    scenes_.reset();
    CurrentEngine() = previous_;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    if (module) modules_.push_back(std::move(module));
}

void Engine::RunFrame(float realDeltaSeconds) {
    // A 0.5 s stall advances the clock by 0.1 s at the default limit, and a negative delta by 0.
    float dt = std::clamp(realDeltaSeconds, 0.0f, options_.maxFrameSeconds);
    clock_.Advance(dt);
    for (auto& m : modules_) m->OnInput(*this);
    lifecycle_->RunStartsAndUpdates();
    for (auto& m : modules_) m->OnPhysics(*this);
    calls_->RunDue(clock_.time);
    routines_->Tick(clock_.time, clock_.unscaledTime, clock_.frameCount);
    for (auto& m : modules_) m->OnTweens(*this);
    lifecycle_->FlushDestroyed();
    // Scene loads wait until updates, calls and tweens are done, so none of them loses its scene
    // midway.
    scenes_->ProcessPending();
    for (auto& m : modules_) m->OnRender(*this);
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the hooks run, so a hook that calls Quit again returns at once.
    quit_ = true;
    lifecycle_->AppQuit(scenes_->loadedScenes());
    for (auto& m : modules_) m->OnQuit(*this);
}

}  // namespace ph
