#include "platform/physics/PhysicsModule.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace ph {
namespace {

PhysicsModule*& CurrentModule() {
    static PhysicsModule* current = nullptr;
    return current;
}

[[maybe_unused]] const bool kRegistered = EngineModule::Register(
    "physics", 300, [] { return std::unique_ptr<EngineModule>(new PhysicsModule()); });

// Steps are whole 1/60 s; a frame that is a hair short of one (rounding of
// the frame times) still takes it.
constexpr double kStepTolerance = 1e-6;

}  // namespace

PhysicsModule::PhysicsModule() : matrix_(CollisionMatrix::FromProjectSettings()) {
    previous_ = CurrentModule();
    CurrentModule() = this;
}

PhysicsModule::~PhysicsModule() {
    worlds_.clear();
    retired_.clear();
    if (CurrentModule() == this) CurrentModule() = previous_;
}

PhysicsModule* PhysicsModule::Current() {
    return CurrentModule();
}

void PhysicsModule::OnPhysics(Engine& engine) {
    retired_.clear();
    const GameClock& clock = engine.clock();
    double step = clock.fixedDeltaTime > 0.0f ? clock.fixedDeltaTime : 1.0 / 60.0;
    accumulator_ += clock.deltaTime;
    int steps = 0;
    while (accumulator_ + kStepTolerance >= step) {
        if (steps == kMaxStepsPerFrame) {
            // Too far behind to catch up: the rest of the time is dropped
            // rather than making the next frames slower still.
            accumulator_ = 0.0;
            break;
        }
        accumulator_ -= step;
        ++steps;
        // A world can go during another's delivery (a scene loaded at once);
        // the list is re-read every time.
        for (size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->Step(static_cast<float>(step));
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    stepsLastFrame_ = steps;
}

void PhysicsModule::OnSceneUnloading(Engine&, Scene& scene) {
    auto it = std::find_if(worlds_.begin(), worlds_.end(),
                           [&](const auto& w) { return w->scene() == &scene; });
    if (it == worlds_.end()) return;
    std::unique_ptr<PhysicsWorld> world = std::move(*it);
    worlds_.erase(it);
    world->Detach();
    retired_.push_back(std::move(world));
}

PhysicsWorld* PhysicsModule::WorldFor(Scene* scene) {
    if (!scene) return nullptr;
    if (PhysicsWorld* w = FindWorld(scene)) return w;
    worlds_.push_back(std::make_unique<PhysicsWorld>(scene, matrix_, gravity_,
                                                     [this](Scene* s) { return WorldFor(s); }));
    return worlds_.back().get();
}

PhysicsWorld* PhysicsModule::FindWorld(const Scene* scene) const {
    for (const auto& w : worlds_) {
        if (w->scene() == scene) return w.get();
    }
    return nullptr;
}

std::vector<PhysicsWorld*> PhysicsModule::worlds() const {
    std::vector<PhysicsWorld*> out;
    for (const auto& w : worlds_) out.push_back(w.get());
    return out;
}

void PhysicsModule::SetGravity(Vec2 gravity) {
    gravity_ = gravity;
    for (const auto& w : worlds_) w->SetGravity(gravity);
}

}  // namespace ph
