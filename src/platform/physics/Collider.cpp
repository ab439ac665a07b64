/*
 * Ties a collider component to the physics world of its scene: enabling adds it, disabling or
 * destroying removes it. Setters store the value first; then friction and bounciness go straight
 * to the live fixtures, while the other settings ask the world for a rebuild. Outside a world the
 * stored values simply wait.
 */
#include "platform/physics/Collider.h"

#include <box2d/b2_fixture.h>

#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {
std::uint64_t NextColliderId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

PH_REGISTER_COMPONENT(Collider) {
    Collider::Reflect(type);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("offset", &Collider::offset_);
    type.Field("isTrigger", &Collider::isTrigger_);
    type.Field("friction", &Collider::friction_);
    type.Field("bounciness", &Collider::bounciness_);
    type.Field("density", &Collider::density_);
}

Collider::Collider() : id_(NextColliderId()) {}

Collider::~Collider() {
    // Normally gone with OnDisable; a collider freed without its hooks (a
    // template's, say) was never in a world.
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    PhysicsModule* module = PhysicsModule::Current();
    // Without a module, object or scene there is no world to join, and the collider stays out of
    // the simulation.
    if (!module || !object() || !object()->scene()) return;
    module->WorldFor(object()->scene())->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnTransformChanged() {
    // Skips a collider already listed as moved, and changes made while the world itself is writing
    // back.
    if (world_ && !moved_ && !world_->writingBack()) world_->ColliderMoved(this);
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(this);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Rebuilt rather than switched in place, so what touches it now is
    // reported afresh as the new kind of contact.
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    // Box2D contacts that already exist keep the friction they were made with.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider::SetDensity(float density) {
    density_ = density;
    // Rebuilt because setting a fixture's density in Box2D doesn't by itself update the body's
    // mass.
    ShapeChanged();
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    // Must run before the loop, since pending changes may replace the fixtures. With no fixtures
    // the answer is false.
    if (world_) world_->SyncForQuery();
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
    }
    return false;
}

}  // namespace ph
