#pragma once

#include <memory>
#include <vector>

#include "platform/app/EngineModule.h"
#include "platform/core/Vec2.h"
#include "platform/physics/CollisionMatrix.h"

namespace ph {

class PhysicsWorld;
class Scene;

// The engine's physics: one world per loaded scene, stepped in the physics
// phase of the frame at a fixed 1/60 s. An accumulator of scaled time decides
// how many steps a frame takes (none while the time scale is 0; at most
// kMaxStepsPerFrame, dropping the rest when the game falls behind).
class PhysicsModule : public EngineModule {
  public:
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    PhysicsModule();
    ~PhysicsModule() override;

    // The module of the running engine, or null.
    static PhysicsModule* Current();

    void OnPhysics(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

    // The world of `scene`, made on first use.
    PhysicsWorld* WorldFor(Scene* scene);
    PhysicsWorld* FindWorld(const Scene* scene) const;
    // The live worlds, in the order they were made.
    std::vector<PhysicsWorld*> worlds() const;

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 gravity);
    const CollisionMatrix& matrix() const { return matrix_; }
    int stepsLastFrame() const { return stepsLastFrame_; }

  private:
    std::vector<std::unique_ptr<PhysicsWorld>> worlds_;
    // Worlds of unloaded scenes wait here for the next frame, in case the
    // unload happened while one of them was delivering contacts.
    std::vector<std::unique_ptr<PhysicsWorld>> retired_;
    CollisionMatrix matrix_;
    Vec2 gravity_ = kDefaultGravity;
    double accumulator_ = 0.0;
    int stepsLastFrame_ = 0;
    PhysicsModule* previous_ = nullptr;
};

}  // namespace ph
