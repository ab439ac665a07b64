/*
 * Holds a rigid body's settings and passes them, with velocities, forces and moves, to its Box2D
 * body while it has one. Enabling adds it to the physics world of its object's scene, and
 * disabling or destruction takes it out. Setters store the value first and then pass it on, so
 * settings and velocities given without a Box2D body are kept, while forces are dropped. Type
 * changes and moves go through the world instead of being carried out here. Values outside the
 * bounds are refused and the old ones stay.
 */
#include "platform/physics/RigidBody.h"
#include "platform/physics/Box2DBodyType.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// What an asset may set: the physics aborts on negative damping, and larger
// values than these mean nothing in a puzzle.
constexpr double kMostDamping = 1.0e4;
constexpr double kMostMass = 1.0e6;
constexpr double kMostGravityScale = 1.0e4;

// Both ends are allowed, so a mass of 0 passes; NaN and infinities fail.
bool Sound(float value, double lo, double hi) {
    return std::isfinite(value) && value >= lo && value <= hi;
}

void WarnIgnored(const RigidBody& rb, const char* what, float value) {
    Log::Warning("Ignoring " + std::string(what) + " " + std::to_string(value) + " on " +
                 (rb.object() ? rb.object()->Path() : std::string("a body")));
}

}  // namespace

PH_REGISTER_COMPONENT(RigidBody) {
    RigidBody::Reflect(type);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& type) {
    type.Field("bodyType", &RigidBody::bodyType_);
    type.Field("mass", &RigidBody::mass_).Range(0.0, kMostMass);
    type.Field("gravityScale", &RigidBody::gravityScale_)
        .Range(-kMostGravityScale, kMostGravityScale);
    type.Field("linearDamping", &RigidBody::linearDamping_).Range(0.0, kMostDamping);
    type.Field("angularDamping", &RigidBody::angularDamping_).Range(0.0, kMostDamping);
    type.Field("fixedRotation", &RigidBody::fixedRotation_);
    type.Field("bullet", &RigidBody::bullet_);
    type.Field("canSleep", &RigidBody::canSleep_);
    type.Operation("WakeUp", &RigidBody::WakeUp);
    type.Operation("Sleep", &RigidBody::Sleep);
}

RigidBody::RigidBody() = default;

// The world lists bodies by raw pointer, so this one must leave before its memory goes.
RigidBody::~RigidBody() {
    if (world_) world_->RemoveBody(this);
}

void RigidBody::OnEnable() {
    PhysicsModule* module = PhysicsModule::Current();
    if (!module || !object() || !object()->scene()) return;
    module->WorldFor(object()->scene())->AddBody(this);
}

void RigidBody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// moved_ means the world has already listed this body, so several moves between two syncs list it
// once.
void RigidBody::OnTransformChanged() {
    if (world_ && !moved_) world_->BodyMoved(this);
}

void RigidBody::ApplySettings() {
    if (!body_) return;
    b2BodyType type = ToBox2DBodyType(bodyType_);
    if (body_->GetType() != type) body_->SetType(type);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    body_->SetFixedRotation(fixedRotation_);
    body_->SetBullet(bullet_ || autoBullet_);
    body_->SetSleepingAllowed(canSleep_);
    // Comes last: Box2D recomputes the mass from the fixtures when the type or fixed rotation
    // changes, which would drop the override.
    ApplyMass();
}

void RigidBody::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' densities, so repeated calls do not scale an already scaled
    // mass, and an override of 0 brings the density mass back.
    body_->ResetMassData();
    if (!(mass_ > 0.0f)) return;
    // Keep where the mass sits and how it spreads; only the total changes.
    b2MassData data;
    body_->GetMassData(&data);
    // Box2D gives the inertia about the body's origin, so the part due to the centre's distance is
    // taken off before scaling and put back with the new mass. With mass 2, centre (1, 0) and
    // inertia 5, the inertia at the centre is 3; an override of 4 gives 3 * 2 + 4 * 1 = 10.
    float c2 = b2Dot(data.center, data.center);
    float inertiaAtCenter = data.I - data.mass * c2;
    float ratio = data.mass > 0.0f ? mass_ / data.mass : 0.0f;
    data.I = inertiaAtCenter > 0.0f && ratio > 0.0f ? inertiaAtCenter * ratio + mass_ * c2 : 0.0f;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void RigidBody::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (world_) world_->BodySettingsChanged(this);
}

// Checks the same bounds as the setters, for values that reached the fields through reflection
// without passing a setter.
bool RigidBody::SettingsAreSound() const {
    return Sound(mass_, 0.0, kMostMass) &&
           Sound(gravityScale_, -kMostGravityScale, kMostGravityScale) &&
           Sound(linearDamping_, 0.0, kMostDamping) && Sound(angularDamping_, 0.0, kMostDamping);
}

void RigidBody::SetMass(float mass) {
    if (!Sound(mass, 0.0, kMostMass)) return WarnIgnored(*this, "the mass", mass);
    mass_ = mass;
    ApplyMass();
}

void RigidBody::SetGravityScale(float scale) {
    if (!Sound(scale, -kMostGravityScale, kMostGravityScale)) {
        return WarnIgnored(*this, "the gravity scale", scale);
    }
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody::SetLinearDamping(float damping) {
    if (!Sound(damping, 0.0, kMostDamping)) return WarnIgnored(*this, "the damping", damping);
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
    if (!Sound(damping, 0.0, kMostDamping)) return WarnIgnored(*this, "the damping", damping);
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void RigidBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        // Changing fixed rotation makes Box2D recompute the mass from the fixtures, so the
        // override is applied again.
        ApplyMass();
    }
}

void RigidBody::SetBullet(bool bullet) {
    bullet_ = bullet;
    // Clearing the setting does not end continuous collision while autoBullet_ still asks for it.
    if (body_) body_->SetBullet(bullet_ || autoBullet_);
}

void RigidBody::SetCanSleep(bool canSleep) {
    canSleep_ = canSleep;
    if (body_) body_->SetSleepingAllowed(canSleep);
}

float RigidBody::mass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

Vec2 RigidBody::velocity() const {
    // Without a Box2D body this is the last velocity set, not a measured one.
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        Log::Warning("Ignoring a velocity that is not a number on " +
                     (object() ? object()->Path() : std::string("a body")));
        return;
    }
    pendingVelocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : pendingAngularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

Vec2 RigidBody::position() const {
    // Until the next step, an object moved by code is ahead of its body.
    if (body_ && object() && object()->transformVersion() == syncedVersion_) {
        b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return object() ? object()->position().xy() : Vec2{};
}

float RigidBody::rotation() const {
    if (body_ && object() && object()->transformVersion() == syncedVersion_) {
        return body_->GetAngle() * kDegrees;
    }
    if (!object()) return 0.0f;
    // The angle comes from where the object's x axis points on the screen plane, so it lies within
    // -180 to 180. The body's angle counts full turns: after one and a quarter turns it reads 450,
    // and this reads 90.
    Vec3 x = object()->rotation().Rotate({1.0f, 0.0f, 0.0f});
    return std::atan2(x.y, x.x) * kDegrees;
}

bool RigidBody::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void RigidBody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody::Sleep() {
    // Box2D also clears the velocities and gathered forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode::Impulse) {
        // The last argument wakes a sleeping body, which would otherwise ignore the push.
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void RigidBody::AddForceAtPoint(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode::Impulse) {
        // Away from the centre of mass this also changes the spin.
        body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    } else {
        body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    }
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void RigidBody::MoveTo(Vec2 worldTarget) {
    if (!std::isfinite(worldTarget.x) || !std::isfinite(worldTarget.y)) {
        Log::Warning("Ignoring a body move to a point that is not a number on " +
                     (object() ? object()->Path() : std::string("a body")));
        return;
    }
    if (bodyType_ == BodyType::Static) {
        // A static body cannot carry anything; a moved one is kinematic.
        Log::Info("Body of " + (object() ? object()->Path() : std::string("an object")) +
                  " is moved: it becomes kinematic");
        // The change outlasts the move: nothing here makes the body static again.
        SetBodyType(BodyType::Kinematic);
    }
    // Only the target is recorded here; a later call before the step replaces it.
    moveTarget_ = worldTarget;
    if (world_) world_->BodyMoveAsked(this);
    // Box2D does not move sleeping bodies, so the body is woken for the move.
    if (body_) body_->SetAwake(true);
}

}  // namespace ph
