#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Vec2.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/DebugOutline.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/RayHit.h"
#include "platform/scene/Component.h"

class b2World;
class b2Body;

namespace ph {

class Collider;
class RigidBody;
class Scene;
class SceneObject;
struct Contact;

// The physics world of one scene: a Box2D world and the bodies and colliders
// of the scene's objects in it.
//
// A step goes: bring the world up to date with the scene (new colliders are
// built, objects that code moved take their bodies along, objects being
// destroyed leave), step Box2D with the contact recorder listening, write the
// bodies' new placements back to their objects, then deliver the recorded
// contacts to components. Game code only runs in that last part, so changes it
// makes (also to bodies and colliders) land between steps.
//
// Bringing the world up to date looks only at what changed: bodies and
// colliders listen to their objects' transforms and are listed when one
// moves (by code, or with a parent); the rest are looked at only after a
// destruction was asked for, a layer set, or a body added.
class PhysicsWorld {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // `worldFor` finds the world of another scene, for objects that move there.
    using WorldFinder = std::function<PhysicsWorld*(Scene*)>;
    PhysicsWorld(Scene* scene, const CollisionMatrix& matrix, Vec2 gravity, WorldFinder worldFor);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // One fixed step of `seconds`, with contact delivery after it.
    void Step(float seconds);

    // What the steps cost in wall time while measuring is on (benchmarks;
    // off, a step reads no clock): whole steps, Box2D's own step in them, and
    // the game's contact handlers they called. The rest is the layer's own.
    struct StepCosts {
        double stepSeconds = 0.0;
        double box2dSeconds = 0.0;
        double handlerSeconds = 0.0;
        long steps = 0;
        double layerSeconds() const { return stepSeconds - box2dSeconds - handlerSeconds; }
    };
    static void SetMeasuring(bool on);
    const StepCosts& costs() const { return costs_; }
    void ResetCosts() { costs_ = {}; }

    // --- queries (see Physics) ---
    void SyncForQuery();
    void RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                    bool includeTriggers, bool firstOnly, std::vector<RayHit>& out);
    void OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers,
                      std::vector<Collider*>& out);
    void OverlapCircle(Vec2 center, float radius, LayerMask mask, bool includeTriggers,
                       std::vector<Collider*>& out);
    void AppendOutlines(std::vector<DebugOutline>& out);

    // --- membership (components call these from their hooks) ---
    void AddBody(RigidBody* body);
    void RemoveBody(RigidBody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void BodySettingsChanged(RigidBody* body);
    // Their object moved (its own transform or an ancestor's).
    void BodyMoved(RigidBody* body);
    void ColliderMoved(Collider* collider);
    // A body's pose is being written back to its object.
    bool writingBack() const { return writing_ != nullptr; }
    // RigidBody::MoveTo was called.
    void BodyMoveAsked(RigidBody* body);

    // The scene goes: every body and collider leaves the world (those whose
    // objects now live in another scene move to that scene's world), and
    // delivery stops.
    void Detach();
    bool detached() const { return detached_; }

  private:
    void MeasuredStep(float seconds);
    void Sync(bool forStep);
    template <class T>
    void SyncListed(bool all, bool forStep, const std::vector<T*>& members, std::vector<T*>& moved,
                    void (PhysicsWorld::*sync)(T*, bool));
    void ForgetMoves();
    void TakeSceneMoves();
    void SyncBody(RigidBody* rb, bool forStep);
    void SyncCollider(Collider* c, bool forStep);
    void ApplyMoves(float seconds);
    void ApplyMove(RigidBody* rb, float seconds);
    void WriteBack(float seconds);
    void WritePose(RigidBody* rb);
    void Deliver();
    void DeliverSide(Collider* own, RigidBody* ownBody, Collider* other, RigidBody* otherBody,
                     const ContactRecorder::Entry& entry, bool sideA);
    void Notify(SceneObject* target, const Contact& contact, bool trigger);

    void MoveToOwnScene(RigidBody* rb);
    void MoveToOwnScene(Collider* c);
    void UnlinkBody(RigidBody* rb);
    void UnlinkCollider(Collider* c);
    RigidBody* ResolveBody(const Collider* c) const;
    void Build(Collider* c);
    void Unbuild(Collider* c);
    void RefreshBodyShape(RigidBody* rb);
    void Retire(RigidBody* rb);
    void Retire(Collider* c);
    void TeleportBody(RigidBody* rb);
    void ComputeFrame(const Collider* c, b2Body* body, Vec2& origin, Vec2& axisX,
                      Vec2& axisY) const;
    bool FrameChanged(const Collider* c, Vec2 origin, Vec2 axisX, Vec2 axisY) const;
    void WakeTouching(b2Body* body);
    void WakeOverlapping(b2Body* body);
    bool Accepts(const Collider* c, LayerMask mask, bool includeTriggers) const;

    Scene* scene_;
    CollisionMatrix matrix_;
    LayerFilter filter_;
    WorldFinder worldFor_;
    std::unique_ptr<b2World> world_;
    ContactRecorder recorder_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> unbuilt_;  // colliders waiting to be built
    // Whose objects moved since the last sync, in no order.
    std::vector<RigidBody*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    std::vector<RigidBody*> movingBodies_;  // with a body move, in no order
    RigidBody* writing_ = nullptr;          // the body whose pose is being written back
    std::vector<Collider*> teleported_;     // the colliders of the body being teleported
    std::vector<ContactRecorder::Entry> delivering_;
    std::vector<Handle<Component>> receivers_;
    StepCosts costs_;
    long handlerClockReads_ = 0;  // in the step being measured
    unsigned long long sceneMovesSeen_ = 0;
    // At first everything is looked at.
    unsigned long long destroysSeen_ = ~0ull;
    unsigned long long layerChangesSeen_ = ~0ull;
    bool rebindAll_ = false;  // a body came: colliders below it may belong to it now
    bool detached_ = false;
};

}  // namespace ph
