/*
 * Passes each query to every world of the current module and merges what the worlds append into
 * one ordered result. Arguments are checked first, so a NaN position does not reach Box2D. Without
 * a current module there are no worlds: queries come back empty and gravity reads as the default.
 * Collider ids settle the order where distance does not, which keeps results independent of the
 * order of the worlds.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace ph {
namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Queries with numbers that are not numbers find nothing (and say so).
bool Checked(const char* query, std::initializer_list<Vec2> points, float length) {
    // NaN fails both tests, as a comparison with it is false, and so does minus infinity; plus
    // infinity passes the second.
    bool ok = std::isfinite(length) || (length > 0.0f);  // an infinite distance is fine
    for (Vec2 p : points) ok = ok && Finite(p);
    if (!ok)
        Log::Warning(std::string(query) + " was given a position or length that is not a number");
    return ok;
}

std::vector<PhysicsWorld*> Worlds() {
    PhysicsModule* module = PhysicsModule::Current();
    return module ? module->worlds() : std::vector<PhysicsWorld*>{};
}

void ByCreation(std::vector<Collider*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

}  // namespace

LayerMask Physics::DefaultQueryMask() {
    int ignore = Layers::NameToLayer("IgnoreRaycast");
    // With the layer at 2, the bit 1u << 2 = 4 is taken out; a project without that layer excludes
    // nothing.
    return ignore < 0 ? Layers::kEverything : Layers::kEverything & ~(1u << ignore);
}

std::optional<RayHit> Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                       bool includeTriggers) {
    if (!Checked("A ray cast", {origin, direction}, distance)) return std::nullopt;
    std::vector<RayHit> hits;
    for (PhysicsWorld* w : Worlds()) {
        // The true asks for the first hit only, so a world adds at most one and few are left to
        // compare.
        w->RayCastAll(origin, direction, distance, mask, includeTriggers, true, hits);
    }
    if (hits.empty()) return std::nullopt;
    return *std::min_element(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        // Equal distances go to the lower id: of two hits at 2.0 with ids 9 and 4, the one with id
        // 4 is returned.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
}

std::vector<RayHit> Physics::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                        bool includeTriggers) {
    std::vector<RayHit> hits;
    if (!Checked("A ray cast", {origin, direction}, distance)) return hits;
    for (PhysicsWorld* w : Worlds()) {
        w->RayCastAll(origin, direction, distance, mask, includeTriggers, false, hits);
    }
    // Each world's hits arrive sorted but are joined end to end: 1 and 5 from one world, then 3
    // from the next, still need sorting.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
    return hits;
}

Collider* Physics::OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) {
    std::vector<Collider*> found = OverlapPointAll(point, mask, includeTriggers);
    // The list is sorted by id, so the front is the lowest.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, LayerMask mask, bool includeTriggers) {
    std::vector<Collider*> found;
    // A point has no length; the 0 merely passes the length test.
    if (!Checked("A point query", {point}, 0.0f)) return found;
    for (PhysicsWorld* w : Worlds()) w->OverlapPoint(point, mask, includeTriggers, found);
    ByCreation(found);
    return found;
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                 bool includeTriggers) {
    std::vector<Collider*> found;
    if (!Checked("A circle query", {center}, radius)) return found;
    // A radius of zero or less turns into a point test inside the world.
    for (PhysicsWorld* w : Worlds()) w->OverlapCircle(center, radius, mask, includeTriggers, found);
    ByCreation(found);
    return found;
}

Vec2 Physics::gravity() {
    PhysicsModule* module = PhysicsModule::Current();
    return module ? module->gravity() : PhysicsModule::kDefaultGravity;
}

void Physics::SetGravity(Vec2 gravity) {
    PhysicsModule* module = PhysicsModule::Current();
    // Without a module the value is dropped and gravity() goes on returning the default.
    if (!module) return;
    // Gravity feeds into velocities at each step, so one NaN would spread to the positions of
    // moving bodies.
    if (!Finite(gravity)) {
        Log::Warning("Ignoring a gravity that is not a number");
        return;
    }
    module->SetGravity(gravity);
}

std::vector<DebugOutline> Physics::DebugOutlines() {
    std::vector<DebugOutline> out;
    for (PhysicsWorld* w : Worlds()) w->AppendOutlines(out);
    return out;
}

}  // namespace ph
