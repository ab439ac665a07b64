#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/log/Log.h"
#include "platform/physics/Box2DBodyType.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FixtureLinks.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Rays longer than this are cut to it (the physics needs a finite segment).
constexpr float kLongestRay = 1.0e6f;
constexpr int kCircleOutlineSides = 24;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

// The screen-plane angle (radians) of a world rotation.
float AngleOf(const Quat& rotation) {
    Vec3 x = rotation.Rotate({1.0f, 0.0f, 0.0f});
    return std::atan2(x.y, x.x);
}

// Box2D aborts the game on a body placed at a non-finite point or angle, and
// its bounding boxes overflow far out; such a placement is refused instead.
constexpr float kFarthestPlacement = 1.0e7f;

bool SoundPlacement(Vec3 p, float angle) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kFarthestPlacement &&
           std::fabs(p.y) <= kFarthestPlacement && std::isfinite(angle);
}

std::string PlacementText(Vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

bool Near(Vec2 a, Vec2 b) {
    auto close = [](float x, float y) {
        return std::fabs(x - y) <= 1e-5f * (1.0f + std::max(std::fabs(x), std::fabs(y)));
    };
    return close(a.x, b.x) && close(a.y, b.y);
}

// A component takes deliveries while it is enabled on an active object; one
// whose destruction is pending still does (it goes at the end of the frame).
bool Receiving(const Component* c) {
    return c && c->lifeToken()->alive && c->enabled() && c->object() &&
           c->object()->activeInHierarchy();
}

std::string PathOf(const Component* c) {
    return c->object() ? c->object()->Path() : std::string("an object");
}

// Box2D query callbacks.
struct AabbCollector : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        return true;
    }
};

// Wakes the sleeping dynamic bodies it meets (waking only marks them, which
// the query allows).
struct SleeperWaker : b2QueryCallback {
    const b2Body* except = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* other = fixture->GetBody();
        if (other != except && other->GetType() == b2_dynamicBody && !other->IsAwake()) {
            other->SetAwake(true);
        }
        return true;
    }
};

struct RayCollector : b2RayCastCallback {
    std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> report;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return report(fixture, point, normal, fraction);
    }
};

void SortAndUnique(std::vector<Collider*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene, const CollisionMatrix& matrix, Vec2 gravity,
                           WorldFinder worldFor)
    : scene_(scene),
      matrix_(matrix),
      filter_(matrix_),
      worldFor_(std::move(worldFor)),
      world_(std::make_unique<b2World>(B2(gravity))) {
    world_->SetContactListener(&recorder_);
    world_->SetContactFilter(&filter_);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    world_->SetWarmStarting(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still linked forgets this world; no hand-over to other worlds
    // here, the module may be going too.
    ForgetMoves();
    for (RigidBody* rb : bodies_) UnlinkBody(rb);
    for (Collider* c : colliders_) UnlinkCollider(c);
    bodies_.clear();
    colliders_.clear();
    unbuilt_.clear();
}

Vec2 PhysicsWorld::gravity() const {
    return world_ ? V2(world_->GetGravity()) : Vec2{};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!world_) return;
    world_->SetGravity(B2(gravity));
    for (RigidBody* rb : bodies_) {
        if (rb->body_ && !rb->retired_) rb->body_->SetAwake(true);
    }
}

// --- the step -------------------------------------------------------------

namespace {
bool gMeasuring = false;
// What one reading of the clock costs: taken off each measured span, so that
// measuring does not show as the layer's cost (clocks can be slow to read).
double gClockSeconds = 0.0;

double ClockSeconds() {
    using Clock = std::chrono::steady_clock;
    constexpr int kReadings = 1000;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kReadings - 1; ++i) (void)Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count() / kReadings;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return std::max(0.0, s - gClockSeconds);
}
}  // namespace

void PhysicsWorld::SetMeasuring(bool on) {
    gMeasuring = on;
    if (on) gClockSeconds = ClockSeconds();
}

void PhysicsWorld::Step(float seconds) {
    if (detached_ || !world_) return;
    if (gMeasuring) return MeasuredStep(seconds);
    Sync(true);
    ApplyMoves(seconds);
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack(seconds);
    Deliver();
}

void PhysicsWorld::MeasuredStep(float seconds) {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    Sync(true);
    ApplyMoves(seconds);
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    // Box2D times its own step.
    costs_.box2dSeconds += world_->GetProfile().step / 1000.0;
    WriteBack(seconds);
    handlerClockReads_ = 0;
    Deliver();
    // The handlers' own clock readings are inside the step too; they are
    // the measuring's cost, not the layer's.
    costs_.stepSeconds += std::max(
        0.0, SecondsSince(start) - static_cast<double>(handlerClockReads_) * gClockSeconds);
    ++costs_.steps;
}

void PhysicsWorld::SyncForQuery() {
    Sync(false);
}

void PhysicsWorld::Sync(bool forStep) {
    if (detached_ || !world_) return;
    // Objects that moved to another scene (kept across loads) take their
    // bodies and colliders to that scene's world.
    if (SceneObject::sceneMoves() != sceneMovesSeen_) {
        sceneMovesSeen_ = SceneObject::sceneMoves();
        TakeSceneMoves();
    }
    // What is being destroyed leaves at a step: after the destruction of a
    // body or collider (of any world) was asked for, every body and collider
    // is looked at. A new layer of a collider's object, or a new body
    // (colliders below it may belong to it now), has every collider looked
    // at. Otherwise only those whose objects moved.
    bool everything = false;
    if (forStep && Lifecycle::destroyRequests() != destroysSeen_) {
        destroysSeen_ = Lifecycle::destroyRequests();
        everything = true;
    }
    bool everyCollider = everything || rebindAll_;
    if (SceneObject::layerChanges() != layerChangesSeen_) {
        layerChangesSeen_ = SceneObject::layerChanges();
        everyCollider = true;
    }
    // Bodies first, so colliders are measured against where their bodies are now.
    SyncListed(everything, forStep, bodies_, movedBodies_, &PhysicsWorld::SyncBody);
    SyncListed(everyCollider, forStep, colliders_, movedColliders_, &PhysicsWorld::SyncCollider);
    rebindAll_ = false;
    if (!unbuilt_.empty()) {
        std::vector<Collider*> building;
        building.swap(unbuilt_);
        for (Collider* c : building) Build(c);
    }
}

// The moved ones go in the order they joined the world, as a look at all of
// them goes, so that the simulation sees the same changes in the same order.
template <class T>
void PhysicsWorld::SyncListed(bool all, bool forStep, const std::vector<T*>& members,
                              std::vector<T*>& moved, void (PhysicsWorld::*sync)(T*, bool)) {
    if (all) {
        for (T* member : members) (this->*sync)(member, forStep);
    } else {
        std::sort(moved.begin(), moved.end(),
                  [](const T* a, const T* b) { return a->index_ < b->index_; });
        for (T* member : moved) (this->*sync)(member, forStep);
    }
    for (T* member : moved) member->moved_ = false;
    moved.clear();
}

void PhysicsWorld::ForgetMoves() {
    for (RigidBody* rb : movingBodies_) rb->listedForMove_ = false;
    movingBodies_.clear();
    for (RigidBody* rb : movedBodies_) rb->moved_ = false;
    for (Collider* c : movedColliders_) c->moved_ = false;
    movedBodies_.clear();
    movedColliders_.clear();
}

void PhysicsWorld::BodyMoved(RigidBody* rb) {
    // Its own pose being written back is no move to bring to the simulation.
    if (rb->moved_ || rb == writing_) return;
    rb->moved_ = true;
    movedBodies_.push_back(rb);
}

void PhysicsWorld::ColliderMoved(Collider* c) {
    // Nor is it for the colliders below it: each moves with the nearest body
    // above it, which is that one or one below it, so its place on its body
    // stays.
    if (c->moved_ || writing_) return;
    c->moved_ = true;
    movedColliders_.push_back(c);
}

void PhysicsWorld::TakeSceneMoves() {
    for (size_t i = 0; i < bodies_.size();) {
        RigidBody* rb = bodies_[i];
        Scene* s = rb->object() ? rb->object()->scene() : nullptr;
        if (s && s != scene_) {
            MoveToOwnScene(rb);  // replaces bodies_[i]
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < colliders_.size();) {
        Collider* c = colliders_[i];
        Scene* s = c->object() ? c->object()->scene() : nullptr;
        if (s && s != scene_) {
            MoveToOwnScene(c);
            continue;
        }
        ++i;
    }
}

void PhysicsWorld::SyncBody(RigidBody* rb, bool forStep) {
    if (rb->retired_) return;
    if (forStep && rb->isDestroyed()) {
        Retire(rb);
        return;
    }
    SceneObject* o = rb->object();
    if (o->transformVersion() != rb->syncedVersion_) TeleportBody(rb);
}

void PhysicsWorld::SyncCollider(Collider* c, bool forStep) {
    if (c->retired_) return;
    if (forStep && c->isDestroyed()) {
        Retire(c);
        return;
    }
    if (!c->built_) return;
    SceneObject* o = c->object();
    if (o->layer() != c->layer_) {
        c->layer_ = o->layer();
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    if (rebindAll_ && ResolveBody(c) != c->attached_) {
        ColliderChanged(c);
        return;
    }
    if (c->attached_) {
        // The body's own moves change both versions alike; anything else
        // (the collider's object or one between it and the body moved, or the
        // object went under another parent) changes the difference.
        unsigned long long offset =
            o->transformVersion() - c->attached_->object()->transformVersion();
        if (offset == c->versionOffset_) return;
        Vec2 origin, ax, ay;
        ComputeFrame(c, c->body_, origin, ax, ay);
        if (ResolveBody(c) != c->attached_ || FrameChanged(c, origin, ax, ay)) {
            ColliderChanged(c);
            return;
        }
        c->versionOffset_ = offset;
        return;
    }
    if (o->transformVersion() == c->syncedVersion_) return;
    if (ResolveBody(c)) {  // it went under a body
        ColliderChanged(c);
        return;
    }
    // A static collider that code moved: its body goes along, and whatever
    // rested on it (asleep, perhaps) wakes to find out.
    Vec3 p = o->position();
    float angle = AngleOf(o->rotation());
    c->syncedVersion_ = o->transformVersion();
    if (!SoundPlacement(p, angle)) {
        Log::Error(c->TypeName() + " on " + PathOf(c) + " was moved to " + PlacementText(p) +
                   ", outside what physics can hold; it stays where it was");
        return;
    }
    WakeTouching(c->body_);
    c->body_->SetTransform({p.x, p.y}, angle);
    Vec2 origin, ax, ay;
    ComputeFrame(c, c->body_, origin, ax, ay);
    if (FrameChanged(c, origin, ax, ay)) {
        ColliderChanged(c);
        return;
    }
    WakeOverlapping(c->body_);
}

void PhysicsWorld::BodyMoveAsked(RigidBody* rb) {
    if (rb->world_ != this || rb->listedForMove_) return;
    rb->listedForMove_ = true;
    movingBodies_.push_back(rb);
}

// Only bodies with a move, or that moved in the last step and may have to be
// stopped, take part, in the order they joined the world.
void PhysicsWorld::ApplyMoves(float seconds) {
    if (movingBodies_.empty()) return;
    std::sort(movingBodies_.begin(), movingBodies_.end(),
              [](const RigidBody* a, const RigidBody* b) { return a->index_ < b->index_; });
    for (RigidBody* rb : movingBodies_) ApplyMove(rb, seconds);
    std::erase_if(movingBodies_, [](RigidBody* rb) {
        if (rb->moveTarget_ || rb->moving_) return false;
        rb->listedForMove_ = false;
        return true;
    });
}

void PhysicsWorld::ApplyMove(RigidBody* rb, float seconds) {
    if (rb->retired_ || !rb->body_) return;
    b2Body* body = rb->body_;
    if (!rb->moveTarget_) {
        if (rb->moving_) {
            // No new target came: the motion stops where it got to.
            rb->moving_ = false;
            body->SetLinearVelocity({0.0f, 0.0f});
        }
        return;
    }
    Vec2 target = *rb->moveTarget_;
    rb->moveTarget_.reset();
    rb->moving_ = true;
    if (body->GetType() == b2_staticBody) body->SetType(b2_kinematicBody);
    b2Vec2 v = (1.0f / seconds) * (B2(target) - body->GetPosition());
    if (body->GetType() == b2_dynamicBody) {
        // The step adds gravity and then applies damping; start from the
        // velocity that comes out as the wanted one.
        v = (1.0f + seconds * body->GetLinearDamping()) * v -
            (seconds * body->GetGravityScale()) * world_->GetGravity();
    }
    body->SetLinearVelocity(v);
    body->SetAwake(true);
}

void PhysicsWorld::WriteBack(float seconds) {
    for (RigidBody* rb : bodies_) {
        if (rb->retired_) continue;
        b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody) continue;
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        if (p.x != rb->writtenPosition_.x || p.y != rb->writtenPosition_.y ||
            angle != rb->writtenAngle_) {
            WritePose(rb);
        }
        // Small fast bodies get continuous collision against other moving
        // bodies while they cover more than half their size in a step.
        if (!rb->bullet_ && rb->smallestExtent_ > 0.0f && body->GetType() == b2_dynamicBody) {
            b2Vec2 v = body->GetLinearVelocity();
            float reach = 0.5f * rb->smallestExtent_;
            bool fast = b2Dot(v, v) * seconds * seconds > reach * reach;
            if (fast != rb->autoBullet_) {
                rb->autoBullet_ = fast;
                body->SetBullet(fast);
            }
        }
    }
    // A body under another body's object has been moved again by its
    // ancestor's write if that came later (and is listed as moved): write it
    // once more, now on top.
    if (movedBodies_.empty()) return;
    for (int pass = 0; pass < 4; ++pass) {
        bool again = false;
        for (RigidBody* rb : bodies_) {
            if (rb->retired_ || rb->body_->GetType() == b2_staticBody) continue;
            if (rb->object()->transformVersion() != rb->syncedVersion_) {
                WritePose(rb);
                again = true;
            }
        }
        if (!again) break;
    }
}

void PhysicsWorld::WritePose(RigidBody* rb) {
    writing_ = rb;
    b2Body* body = rb->body_;
    SceneObject* o = rb->object();
    const b2Vec2& p = body->GetPosition();
    const float angle = body->GetAngle();
    const bool turn = angle != rb->writtenAngle_;
    const Vec3 local = o->localPosition();
    const Vec3 own = o->localEulerAngles();
    const SceneObject* parent = o->parent();
    if (!parent) {
        o->SetLocalPositionAndAngles({p.x, p.y, local.z},
                                     turn ? Vec3{own.x, own.y, angle * kDegrees} : own, rb);
    } else if (const Quat frame = parent->rotation();
               frame.x == 0.0f && frame.y == 0.0f && (!turn || (own.x == 0.0f && own.y == 0.0f))) {
        // Under parents that only turn in the screen plane (every object of a
        // 2D scene) the body's x and y give the object's own, whatever its
        // depth, which stays; a turn is the body's angle itself, with no trip
        // through the object's world angles.
        const Vec3 at = parent->InverseTransformPoint({p.x, p.y, 0.0f});
        const Vec3 angles =
            turn ? (frame.Inverse() * Quat::AngleAxis(angle * kDegrees, {0.0f, 0.0f, 1.0f}))
                       .ToEuler()
                 : own;
        o->SetLocalPositionAndAngles({at.x, at.y, local.z}, angles, rb);
    } else {
        // Otherwise the object's world depth and its x and y angles are kept.
        o->SetPosition({p.x, p.y, parent->TransformPoint(local).z});
        if (turn) {
            const Vec3 e = o->eulerAngles();
            o->SetEulerAngles({e.x, e.y, angle * kDegrees});
        }
    }
    rb->writtenPosition_ = V2(p);
    rb->writtenAngle_ = angle;
    rb->syncedVersion_ = o->transformVersion();
    writing_ = nullptr;
}

// --- delivery -------------------------------------------------------------

void PhysicsWorld::Deliver() {
    recorder_.TakeEntries(delivering_);
    for (size_t i = 0; i < delivering_.size() && !detached_; ++i) {
        const ContactRecorder::Entry& e = delivering_[i];
        // Each side is looked up afresh: the first side's handlers may have
        // destroyed (at once) either collider.
        if (Collider* a = e.a.get(); a && e.b.get())
            DeliverSide(a, e.bodyA.get(), e.b.get(), e.bodyB.get(), e, true);
        if (detached_) break;
        if (Collider* b = e.b.get(); b && e.a.get())
            DeliverSide(b, e.bodyB.get(), e.a.get(), e.bodyA.get(), e, false);
    }
    delivering_.clear();
}

void PhysicsWorld::DeliverSide(Collider* own, RigidBody* ownBody, Collider* other,
                               RigidBody* otherBody, const ContactRecorder::Entry& entry,
                               bool sideA) {
    if (!Receiving(own)) return;
    Contact contact;
    contact.ownCollider = own;
    contact.otherCollider = other;
    contact.otherBody = otherBody;
    contact.otherObject = otherBody ? otherBody->object() : other->object();
    contact.point = entry.point;
    contact.normal = sideA ? entry.normal : -entry.normal;
    contact.relativeVelocity = sideA ? entry.relativeVelocity : -entry.relativeVelocity;
    SceneObject* first = own->object();
    SceneObject* second = ownBody ? ownBody->object() : nullptr;
    Handle<SceneObject> secondHandle = second != first ? second : nullptr;
    Notify(first, contact, entry.trigger);
    if (detached_) return;
    if (SceneObject* s = secondHandle.get()) Notify(s, contact, entry.trigger);
}

void PhysicsWorld::Notify(SceneObject* target, const Contact& contact, bool trigger) {
    receivers_.clear();
    for (const auto& c : target->components()) receivers_.emplace_back(c.get());
    for (const Handle<Component>& h : receivers_) {
        Component* c = h.get();
        if (!Receiving(c)) continue;
        std::chrono::steady_clock::time_point start;
        if (gMeasuring) start = std::chrono::steady_clock::now();
        if (trigger) {
            c->OnTriggerEnter(contact);
        } else {
            c->OnCollisionEnter(contact);
        }
        if (gMeasuring) {
            costs_.handlerSeconds += SecondsSince(start);
            handlerClockReads_ += 2;
        }
        if (detached_) return;
    }
}

// --- membership -----------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody* rb) {
    if (detached_ || !world_ || rb->world_) return;
    if (world_->IsLocked()) {
        Log::Error("A body was added while the physics step runs; it is left out");
        return;
    }
    SceneObject* o = rb->object();
    for (const auto& component : o->components()) {
        auto* other = ComponentCast<RigidBody>(component.get());
        if (other && other != rb && other->world_ == this) {
            Log::Warning(o->Path() + " has two bodies; the second one carries no colliders");
            break;
        }
    }
    Vec3 p = o->position();
    float angle = AngleOf(o->rotation());
    if (!SoundPlacement(p, angle)) {
        Log::Error("The body of " + o->Path() + " is at " + PlacementText(p) +
                   " or turned by a non-finite angle, outside what physics can hold; it is "
                   "left out of physics");
        return;
    }
    if (!rb->SettingsAreSound()) {
        Log::Error("The body of " + o->Path() +
                   " has a negative or non-finite damping, mass or gravity scale; it is left "
                   "out of physics");
        return;
    }
    b2BodyDef def;
    def.type = ToBox2DBodyType(rb->bodyType_);
    def.position = {p.x, p.y};
    def.angle = angle;
    def.linearVelocity = B2(rb->pendingVelocity_);
    def.angularVelocity = rb->pendingAngularVelocity_ / kDegrees;
    def.linearDamping = rb->linearDamping_;
    def.angularDamping = rb->angularDamping_;
    def.allowSleep = rb->canSleep_;
    def.fixedRotation = rb->fixedRotation_;
    def.bullet = rb->bullet_;
    def.gravityScale = rb->gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->world_ = this;
    rb->index_ = static_cast<int>(bodies_.size());
    rb->retired_ = false;
    rb->moving_ = false;
    rb->autoBullet_ = false;
    rb->smallestExtent_ = 0.0f;
    rb->colliders_.clear();
    rb->writtenPosition_ = {p.x, p.y};
    rb->writtenAngle_ = def.angle;
    rb->syncedVersion_ = o->transformVersion();
    rb->moved_ = false;
    rb->ListenToTransform(true);
    bodies_.push_back(rb);
    if (rb->moveTarget_) BodyMoveAsked(rb);
    rb->ApplyMass();
    // Colliders at or below its object may belong to it now.
    rebindAll_ = true;
}

void PhysicsWorld::RemoveBody(RigidBody* rb) {
    if (rb->world_ != this) return;
    if (world_ && world_->IsLocked()) {
        Log::Error("A body was removed while the physics step runs");
        return;
    }
    std::vector<Collider*> bound = rb->colliders_;
    for (Collider* c : bound) {
        // The fixtures go with the body; the collider finds a new home.
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_ = nullptr;
        c->built_ = false;
        if (!c->retired_) unbuilt_.push_back(c);
    }
    if (world_ && rb->body_) world_->DestroyBody(rb->body_);
    size_t i = static_cast<size_t>(rb->index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = static_cast<int>(i);
    bodies_.pop_back();
    UnlinkBody(rb);
}

void PhysicsWorld::UnlinkBody(RigidBody* rb) {
    rb->ListenToTransform(false);
    if (rb->moved_) {
        std::erase(movedBodies_, rb);
        rb->moved_ = false;
    }
    if (rb->listedForMove_) {
        std::erase(movingBodies_, rb);
        rb->listedForMove_ = false;
    }
    // A body that comes back (its object activated again, a pooled piece)
    // starts at rest.
    rb->pendingVelocity_ = {};
    rb->pendingAngularVelocity_ = 0.0f;
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->index_ = -1;
    rb->colliders_.clear();
    rb->retired_ = false;
    rb->moveTarget_.reset();
    rb->moving_ = false;
    rb->autoBullet_ = false;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (detached_ || !world_ || c->world_) return;
    c->world_ = this;
    c->index_ = static_cast<int>(colliders_.size());
    c->built_ = false;
    c->retired_ = false;
    c->moved_ = false;
    c->ListenToTransform(true);
    colliders_.push_back(c);
    unbuilt_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    if (world_ && world_->IsLocked()) {
        Log::Error("A collider was removed while the physics step runs");
        return;
    }
    Unbuild(c);
    std::erase(unbuilt_, c);
    size_t i = static_cast<size_t>(c->index_);
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = static_cast<int>(i);
    colliders_.pop_back();
    UnlinkCollider(c);
}

void PhysicsWorld::UnlinkCollider(Collider* c) {
    c->ListenToTransform(false);
    if (c->moved_) {
        std::erase(movedColliders_, c);
        c->moved_ = false;
    }
    c->world_ = nullptr;
    c->index_ = -1;
    c->built_ = false;
    c->retired_ = false;
    c->attached_ = nullptr;
    c->body_ = nullptr;
    c->ownsBody_ = false;
    c->fixtures_.clear();
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->world_ != this || c->retired_ || !c->built_) return;
    Unbuild(c);
    unbuilt_.push_back(c);
}

void PhysicsWorld::BodySettingsChanged(RigidBody* rb) {
    if (rb->world_ != this || !rb->body_) return;
    rb->ApplySettings();
    rb->body_->SetAwake(true);
}

void PhysicsWorld::MoveToOwnScene(RigidBody* rb) {
    Vec2 v = rb->velocity();
    float w = rb->angularVelocity();
    Scene* target = rb->object()->scene();
    RemoveBody(rb);
    rb->pendingVelocity_ = v;
    rb->pendingAngularVelocity_ = w;
    if (PhysicsWorld* world = worldFor_ ? worldFor_(target) : nullptr) world->AddBody(rb);
}

void PhysicsWorld::MoveToOwnScene(Collider* c) {
    Scene* target = c->object()->scene();
    RemoveCollider(c);
    if (PhysicsWorld* world = worldFor_ ? worldFor_(target) : nullptr) world->AddCollider(c);
}

void PhysicsWorld::Detach() {
    if (detached_) return;
    // Objects that went to another scene keep their physics there.
    for (size_t i = 0; i < bodies_.size();) {
        Scene* s = bodies_[i]->object() ? bodies_[i]->object()->scene() : nullptr;
        if (s && s != scene_) {
            MoveToOwnScene(bodies_[i]);
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < colliders_.size();) {
        Scene* s = colliders_[i]->object() ? colliders_[i]->object()->scene() : nullptr;
        if (s && s != scene_) {
            MoveToOwnScene(colliders_[i]);
            continue;
        }
        ++i;
    }
    detached_ = true;
    // The rest go with the scene: one sweep rather than body by body.
    ForgetMoves();
    for (RigidBody* rb : bodies_) UnlinkBody(rb);
    for (Collider* c : colliders_) UnlinkCollider(c);
    bodies_.clear();
    colliders_.clear();
    unbuilt_.clear();
    recorder_.Clear();
    world_.reset();
}

// --- building colliders ---------------------------------------------------

RigidBody* PhysicsWorld::ResolveBody(const Collider* c) const {
    for (const SceneObject* o = c->object(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* rb = ComponentCast<RigidBody>(component.get());
            if (rb && rb->world_ == this && rb->body_ && !rb->retired_) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::ComputeFrame(const Collider* c, b2Body* body, Vec2& origin, Vec2& axisX,
                                Vec2& axisY) const {
    const b2Transform& xf = body->GetTransform();
    const SceneObject* o = c->object();
    auto toBody = [&](Vec3 local) {
        Vec3 w = o->TransformPoint(local);
        return V2(b2MulT(xf, b2Vec2(w.x, w.y)));
    };
    origin = toBody({0.0f, 0.0f, 0.0f});
    axisX = toBody({1.0f, 0.0f, 0.0f}) - origin;
    axisY = toBody({0.0f, 1.0f, 0.0f}) - origin;
}

bool PhysicsWorld::FrameChanged(const Collider* c, Vec2 origin, Vec2 axisX, Vec2 axisY) const {
    return !Near(origin, c->frameOrigin_) || !Near(axisX, c->frameAxisX_) ||
           !Near(axisY, c->frameAxisY_);
}

void PhysicsWorld::Build(Collider* c) {
    if (c->world_ != this || c->retired_ || c->built_) return;
    SceneObject* o = c->object();
    RigidBody* rb = ResolveBody(c);
    b2Body* body = nullptr;
    bool placementRefused = false;
    if (rb) {
        body = rb->body_;
        c->ownsBody_ = false;
    } else {
        Vec3 p = o->position();
        float angle = AngleOf(o->rotation());
        if (!SoundPlacement(p, angle)) {
            Log::Error(c->TypeName() + " on " + PathOf(c) + " is at " + PlacementText(p) +
                       " or turned by a non-finite angle, outside what physics can hold; it "
                       "touches nothing");
            placementRefused = true;
            p = {};
            angle = 0.0f;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = angle;
        body = world_->CreateBody(&def);
        c->ownsBody_ = true;
    }
    Vec2 origin, ax, ay;
    ComputeFrame(c, body, origin, ax, ay);
    c->layer_ = o->layer();
    b2FixtureDef def;
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    def.density = c->density_;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    ShapeBuilder builder(body, def, origin, ax, ay);
    if (!placementRefused) c->BuildShapes(builder);
    if (!builder.error().empty()) {
        if (builder.fixtures().empty()) {
            Log::Error(c->TypeName() + " on " + PathOf(c) + ": " + builder.error() +
                       "; it touches nothing until its shape is fixed");
        } else {
            Log::Warning(c->TypeName() + " on " + PathOf(c) + ": " + builder.error() +
                         "; that part is left out");
        }
    }
    c->fixtures_ = builder.fixtures();
    c->extent_ = builder.smallestExtent();
    c->body_ = body;
    c->attached_ = rb;
    c->built_ = true;
    c->frameOrigin_ = origin;
    c->frameAxisX_ = ax;
    c->frameAxisY_ = ay;
    c->syncedVersion_ = o->transformVersion();
    if (rb) {
        c->versionOffset_ = o->transformVersion() - rb->object()->transformVersion();
        rb->colliders_.push_back(c);
        RefreshBodyShape(rb);
        if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
        WakeOverlapping(rb->body_);
    } else {
        c->versionOffset_ = 0;
        WakeOverlapping(body);
    }
}

void PhysicsWorld::Unbuild(Collider* c) {
    if (c->body_) {
        if (c->ownsBody_) {
            if (world_) world_->DestroyBody(c->body_);
        } else {
            for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
        }
    }
    c->fixtures_.clear();
    if (RigidBody* rb = c->attached_) {
        std::erase(rb->colliders_, c);
        if (rb->body_) RefreshBodyShape(rb);
    }
    c->body_ = nullptr;
    c->attached_ = nullptr;
    c->ownsBody_ = false;
    c->built_ = false;
}

void PhysicsWorld::RefreshBodyShape(RigidBody* rb) {
    rb->ApplyMass();
    float smallest = 0.0f;
    for (const Collider* c : rb->colliders_) {
        if (c->extent_ > 0.0f && (smallest <= 0.0f || c->extent_ < smallest)) smallest = c->extent_;
    }
    rb->smallestExtent_ = smallest;
}

void PhysicsWorld::Retire(RigidBody* rb) {
    rb->retired_ = true;
    rb->moveTarget_.reset();
    rb->moving_ = false;
    // Out of the broad phase and every contact (touching bodies wake); the
    // body itself goes when its component does, at the end of the frame.
    if (rb->body_) rb->body_->SetEnabled(false);
}

void PhysicsWorld::Retire(Collider* c) {
    Unbuild(c);
    std::erase(unbuilt_, c);
    c->retired_ = true;
}

void PhysicsWorld::TeleportBody(RigidBody* rb) {
    SceneObject* o = rb->object();
    b2Body* body = rb->body_;
    Vec3 p = o->position();
    float angle = AngleOf(o->rotation());
    if (!SoundPlacement(p, angle)) {
        rb->syncedVersion_ = o->transformVersion();
        Log::Error("The body of " + o->Path() + " was moved to " + PlacementText(p) +
                   ", outside what physics can hold; it stays where it was");
        return;
    }
    // What touches it wakes: a body resting on a moved one must not stay
    // asleep in the air.
    WakeTouching(body);
    body->SetTransform({p.x, p.y}, angle);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    rb->writtenPosition_ = {p.x, p.y};
    rb->writtenAngle_ = angle;
    rb->syncedVersion_ = o->transformVersion();
    // A new scale (or a new placement of a collider relative to the body)
    // means new shapes.
    // (A rebuilt one leaves the body's list: the list is gone through as it was.)
    teleported_.assign(rb->colliders_.begin(), rb->colliders_.end());
    for (Collider* c : teleported_) {
        Vec2 origin, ax, ay;
        ComputeFrame(c, body, origin, ax, ay);
        if (FrameChanged(c, origin, ax, ay)) {
            ColliderChanged(c);
        } else {
            c->versionOffset_ = c->object()->transformVersion() - o->transformVersion();
        }
    }
}

void PhysicsWorld::WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
    }
}

void PhysicsWorld::WakeOverlapping(b2Body* body) {
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, body->GetTransform(), i);
            if (!any) {
                box = part;
                any = true;
            } else {
                box.Combine(part);
            }
        }
    }
    if (!any) return;
    SleeperWaker waker;
    waker.except = body;
    world_->QueryAABB(&waker, box);
}

// --- queries --------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider* c, LayerMask mask, bool includeTriggers) const {
    return c && c->built_ && ((mask >> c->layer_) & 1u) && (includeTriggers || !c->isTrigger_);
}

void PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                              bool includeTriggers, bool firstOnly, std::vector<RayHit>& out) {
    SyncForQuery();
    if (detached_ || !world_) return;
    float length = direction.Length();
    Vec2 dir = length > 1e-6f ? direction / length : Vec2{};
    std::vector<RayHit> hits;
    auto hit = [&](Collider* c, Vec2 point, Vec2 normal, float at) {
        RayHit h;
        h.collider = c;
        h.body = c->attached_;
        h.object = c->object();
        h.point = point;
        h.normal = normal;
        h.distance = at;
        hits.push_back(h);
    };
    // Colliders that hold the origin are hit where the ray starts.
    AabbCollector around;
    b2AABB box;
    box.lowerBound = {origin.x - 1e-4f, origin.y - 1e-4f};
    box.upperBound = {origin.x + 1e-4f, origin.y + 1e-4f};
    world_->QueryAABB(&around, box);
    for (b2Fixture* f : around.fixtures) {
        Collider* c = ColliderOf(f);
        if (Accepts(c, mask, includeTriggers) && f->TestPoint(B2(origin)))
            hit(c, origin, -dir, 0.0f);
    }
    float reach = std::min(distance, kLongestRay);
    if (length > 1e-6f && reach > 1e-6f) {
        RayCollector ray;
        ray.report = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = ColliderOf(f);
            if (!Accepts(c, mask, includeTriggers)) return -1.0f;
            hit(c, V2(point), V2(normal), fraction * reach);
            return firstOnly ? fraction : 1.0f;
        };
        world_->RayCast(&ray, B2(origin), B2(origin + dir * reach));
    }
    // Nearest first; each collider once, where the ray first meets it.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
    std::vector<Collider*> seen;
    for (const RayHit& h : hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        out.push_back(h);
        if (firstOnly) break;
    }
}

void PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers,
                                std::vector<Collider*>& out) {
    SyncForQuery();
    if (detached_ || !world_) return;
    AabbCollector around;
    b2AABB box;
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    world_->QueryAABB(&around, box);
    size_t start = out.size();
    for (b2Fixture* f : around.fixtures) {
        Collider* c = ColliderOf(f);
        if (Accepts(c, mask, includeTriggers) && f->TestPoint(B2(point))) out.push_back(c);
    }
    std::vector<Collider*> mine(out.begin() + static_cast<long>(start), out.end());
    SortAndUnique(mine);
    out.resize(start);
    out.insert(out.end(), mine.begin(), mine.end());
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool includeTriggers,
                                 std::vector<Collider*>& out) {
    if (!(radius > 0.0f)) return OverlapPoint(center, mask, includeTriggers, out);
    SyncForQuery();
    if (detached_ || !world_) return;
    b2CircleShape circle;
    circle.m_p = B2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    AabbCollector around;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    world_->QueryAABB(&around, box);
    std::vector<Collider*> mine;
    for (b2Fixture* f : around.fixtures) {
        Collider* c = ColliderOf(f);
        if (!Accepts(c, mask, includeTriggers)) continue;
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            if (b2TestOverlap(&circle, 0, shape, i, identity, f->GetBody()->GetTransform())) {
                mine.push_back(c);
                break;
            }
        }
    }
    SortAndUnique(mine);
    out.insert(out.end(), mine.begin(), mine.end());
}

void PhysicsWorld::AppendOutlines(std::vector<DebugOutline>& out) {
    SyncForQuery();
    if (detached_ || !world_) return;
    for (Collider* c : colliders_) {
        if (!c->built_) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2Body* body = f->GetBody();
            if (!body->IsEnabled()) continue;  // leaving with its object
            const b2Transform& xf = body->GetTransform();
            DebugOutline outline;
            outline.collider = c;
            if (f->IsSensor()) {
                outline.kind = OutlineKind::Trigger;
            } else if (body->GetType() == b2_staticBody) {
                outline.kind = OutlineKind::Static;
            } else if (body->GetType() == b2_kinematicBody) {
                outline.kind = OutlineKind::Kinematic;
            } else {
                outline.kind = body->IsAwake() ? OutlineKind::Dynamic : OutlineKind::Sleeping;
            }
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* circle = static_cast<const b2CircleShape*>(shape);
                    b2Vec2 center = b2Mul(xf, circle->m_p);
                    float r = circle->m_radius;
                    outline.isCircle = true;
                    outline.center = V2(center);
                    outline.radius = r;
                    outline.rimMarker = V2(center + r * xf.q.GetXAxis());
                    for (int i = 0; i < kCircleOutlineSides; ++i) {
                        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                  static_cast<float>(kCircleOutlineSides);
                        outline.points.push_back(
                            {center.x + r * std::cos(a), center.y + r * std::sin(a)});
                    }
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* polygon = static_cast<const b2PolygonShape*>(shape);
                    for (int32 i = 0; i < polygon->m_count; ++i) {
                        outline.points.push_back(V2(b2Mul(xf, polygon->m_vertices[i])));
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    auto* edge = static_cast<const b2EdgeShape*>(shape);
                    outline.points = {V2(b2Mul(xf, edge->m_vertex1)),
                                      V2(b2Mul(xf, edge->m_vertex2))};
                    outline.closed = false;
                    break;
                }
                case b2Shape::e_chain: {
                    // A loop repeats its first point at the end.
                    auto* chain = static_cast<const b2ChainShape*>(shape);
                    for (int32 i = 0; i < chain->m_count; ++i) {
                        outline.points.push_back(V2(b2Mul(xf, chain->m_vertices[i])));
                    }
                    outline.closed = false;
                    break;
                }
                default:
                    continue;
            }
            out.push_back(std::move(outline));
        }
    }
}

}  // namespace ph
