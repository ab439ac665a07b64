/*
 * Counts the touching fixture pairs of each collider pair and stores an entry when a count rises
 * from 0 to 1. Positions and velocities are copied in the callback, since the b2Contact belongs to
 * Box2D and changes as the step goes on. TakeEntries leaves the counts alone, so a pair that stays
 * in touch is not written down again in later steps.
 */
#include "platform/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Collider.h"
#include "platform/physics/FixtureLinks.h"
#include "platform/physics/RigidBody.h"

namespace ph {
std::uint64_t ContactRecorder::Key(const Collider* a, const Collider* b) {
    std::uint64_t ia = a->id(), ib = b->id();
    // Ordering the ids makes the key the same from either side: 7 with 3 and 3 with 7 both give (3
    // << 32) ^ 7.
    if (ia > ib) std::swap(ia, ib);
    return (ia << 32) ^ ib;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    if (++touching_[Key(a, b)] != 1) return;  // another shape of the pair already touches

    Entry e;
    e.a = a;
    e.b = b;
    e.bodyA = RigidBodyOf(fa->GetBody());
    e.bodyB = RigidBodyOf(fb->GetBody());
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 p(0.0f, 0.0f);
        // Averages the manifold points: (0, 0) and (2, 0) give (1, 0).
        for (int i = 0; i < n; ++i) p += wm.points[i];
        if (n > 0) p = (1.0f / static_cast<float>(n)) * p;
        e.point = {p.x, p.y};
        e.normal = {wm.normal.x, wm.normal.y};
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        e.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    }
    entries_.push_back(std::move(e));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = touching_.find(Key(a, b));
    if (it == touching_.end()) return;
    // With two shapes touching, the first end takes the count from 2 to 1 and the pair still
    // counts as touching.
    if (--it->second <= 0) touching_.erase(it);
}

void ContactRecorder::TakeEntries(std::vector<Entry>& out) {
    out.clear();
    // The swap also passes the caller's emptied buffer back for the next entries.
    out.swap(entries_);
}

void ContactRecorder::Clear() {
    touching_.clear();
    entries_.clear();
}

}  // namespace ph
