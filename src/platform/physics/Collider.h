#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;

namespace ph {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class RigidBody;
class ShapeBuilder;

// Base of the collider components (circle, box, polygon, edge, chain). A
// collider belongs to the nearest body on its object or an ancestor and moves
// with it; with none, it is static where its object is. Its shape is authored
// in its object's own units and follows the object's scale and rotation.
//
// Trigger colliders do not push anything; they report trigger entries. Solid
// ones report collision entries. Both go, after each step, to the components
// on the collider's own object and on its body's object (see Contact).
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    static void Reflect(TypeBuilder<Collider>& type);

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }  // 0: no bounce, 1: full bounce
    void SetBounciness(float bounciness);
    float density() const { return density_; }  // mass per square world unit
    void SetDensity(float density);

    // The body it moves with; null for a static collider (and until it is
    // first simulated, which happens at the next step or query).
    RigidBody* attachedBody() const { return attached_; }
    // True when the world point lies inside the collider's shape (never for
    // edges and chains, which have no inside).
    bool OverlapPoint(Vec2 worldPoint) const;
    // A number unique to this collider in the run, in the order colliders were made.
    std::uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // A shape setting changed: the collider is rebuilt before the next step or query.
    void ShapeChanged();
    // Adds the collider's shapes. `out` maps points of the object's own space
    // to the body, and validates what it is given.
    virtual void BuildShapes(ShapeBuilder& out) const = 0;

  private:
    friend class PhysicsWorld;
    friend class LayerFilter;

    void OnTransformChanged() override;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // The world's bookkeeping.
    std::uint64_t id_ = 0;
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    bool built_ = false;    // has been built (possibly into nothing, for a bad shape)
    bool retired_ = false;  // its object is being destroyed: out of the simulation
    RigidBody* attached_ = nullptr;
    b2Body* body_ = nullptr;  // the attached body's, or its own static one
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    int layer_ = 0;        // its object's layer, as the world last saw it
    float extent_ = 0.0f;  // the smallest extent of its solid shapes
    // The map from the object's space to the body the shapes were built with.
    Vec2 frameOrigin_{}, frameAxisX_{}, frameAxisY_{};
    // Transform versions seen at the last build or move: of its own object,
    // and the difference to the body's object (which stays the same while
    // only the body moves).
    unsigned long long syncedVersion_ = 0;
    unsigned long long versionOffset_ = 0;
    bool moved_ = false;  // listed by the world: its object moved since the last sync
};

}  // namespace ph
