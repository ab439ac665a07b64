#pragma once

#include <optional>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"

class b2Body;

namespace ph {

template <class T>
class TypeBuilder;
class Collider;
class PhysicsWorld;

// Stored by value in assets: 0 dynamic, 1 kinematic, 2 static.
enum class BodyType {
    Dynamic = 0,    // moved by gravity, forces and contacts
    Kinematic = 1,  // moved only by its velocity (and body moves); pushes dynamic bodies
    Static = 2,     // does not move by itself
};

enum class ForceMode {
    Force,    // applied over the next step (newtons: mass times world units per second squared)
    Impulse,  // an instant change of momentum
};

// A rigid body: its object (and every descendant collider that has no nearer
// body of its own) moves as one under the physics. The body follows its
// object when code moves or re-parents the object, and the object follows the
// body after every step. Angles are in degrees, angular speeds in degrees per
// second.
class RigidBody : public Component {
  public:
    RigidBody();
    ~RigidBody() override;

    static void Reflect(TypeBuilder<RigidBody>& type);

    // --- settings (authorable) ---
    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    // The mass set by the author; 0 means "from the colliders' densities".
    float massOverride() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Always use continuous collision against other moving bodies. Small fast
    // bodies get it on their own while they are fast (see docs/physics.md).
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet);
    bool canSleep() const { return canSleep_; }
    void SetCanSleep(bool canSleep);

    // --- state ---
    // The mass in use (from the override or the densities); 0 until simulated.
    float mass() const;
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // World position and screen-plane angle of the body (of its object, until simulated).
    Vec2 position() const;
    float rotation() const;
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // True while the body takes part in a world.
    bool IsSimulated() const { return body_ != nullptr; }
    // Damping, mass and gravity scale are finite, and damping and mass not
    // negative: what the physics needs before it takes the body.
    bool SettingsAreSound() const;

    // --- forces ---
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPoint(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    // Torque in newton-metres (radian based, as the physics counts it).
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // --- body moves ---
    // Moves the body to `worldTarget` during the next step as a motion (with
    // the velocity that gets it there), not as a jump, so what rests on it is
    // carried along. Call it once per step to drive a body along a path; when
    // no new target comes the motion stops. A static body becomes kinematic
    // on its first move.
    void MoveTo(Vec2 worldTarget);
    bool IsMoving() const { return moveTarget_.has_value() || moving_; }

    // The colliders moving with this body, in the order they joined it.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void OnTransformChanged() override;
    void ApplySettings();
    void ApplyMass();

    // Authored settings.
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 0.0f;
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    bool canSleep_ = true;

    // Kept while the body is not simulated, applied when it is.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0.0f;

    // The world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;
    std::vector<Collider*> colliders_;
    unsigned long long syncedVersion_ = 0;  // the object's transform version we last matched
    bool moved_ = false;  // listed by the world: its object moved since the last sync
    Vec2 writtenPosition_{};
    float writtenAngle_ = 0.0f;    // radians
    float smallestExtent_ = 0.0f;  // of its solid shapes, for automatic continuous collision
    bool autoBullet_ = false;
    bool retired_ = false;  // its object is being destroyed: out of the simulation
    std::optional<Vec2> moveTarget_;
    bool moving_ = false;
    bool listedForMove_ = false;  // in the world's list of moving bodies
};

}  // namespace ph
