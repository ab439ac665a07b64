#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/core/Vec2.h"
#include "platform/scene/Handle.h"

namespace ph {

class Collider;
class RigidBody;

// Listens to the physics step and writes down every pair of colliders that
// starts touching, for delivery after the step. A collider made of several
// shapes (a chain, a cut polygon) starts touching another when its first
// shape does, so a pair is written down once per touch, not once per shape.
// No game code runs while the step is on.
class ContactRecorder : public b2ContactListener {
  public:
    struct Entry {
        Handle<Collider> a, b;
        Handle<RigidBody> bodyA, bodyB;
        bool trigger = false;
        Vec2 point{};             // a world contact point (solid contacts)
        Vec2 normal{};            // from a towards b (solid contacts)
        Vec2 relativeVelocity{};  // b's velocity minus a's at the point
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // The pairs written down since the last call, in the order they began.
    void TakeEntries(std::vector<Entry>& out);
    void Clear();

  private:
    static std::uint64_t Key(const Collider* a, const Collider* b);

    std::unordered_map<std::uint64_t, int> touching_;  // shapes touching, per collider pair
    std::vector<Entry> entries_;
};

}  // namespace ph
