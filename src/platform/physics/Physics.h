#pragma once

#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Vec2.h"
#include "platform/physics/DebugOutline.h"
#include "platform/physics/RayHit.h"

namespace ph {

class Collider;

// The physics of the running game, as game code asks about it: queries, the
// gravity and the debug outlines. Queries look at every loaded scene's world
// (the active scene's and that of the objects kept across loads) as they are
// now: objects moved or colliders added since the last step are taken into
// account. Every query filters by a layer mask (the layers of the colliders'
// objects) and, unless told otherwise, also sees trigger colliders.
//
// Units are world units (the orthographic camera's units), seconds and
// degrees; see docs/physics.md.
class Physics {
  public:
    // The mask queries use when none is given: every layer but "IgnoreRaycast".
    static LayerMask DefaultQueryMask();

    // The closest collider along the ray from `origin` in `direction` (any
    // length; it is normalised) up to `distance`. A ray that starts inside a
    // collider hits it at distance 0. A zero direction makes this a test of the
    // point `origin` alone.
    static std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                         LayerMask mask = DefaultQueryMask(),
                                         bool includeTriggers = true);
    // Every collider along the ray, nearest first (each collider once).
    static std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float distance,
                                          LayerMask mask = DefaultQueryMask(),
                                          bool includeTriggers = true);
    // A collider containing `point` (the one made first when several do), or null.
    static Collider* OverlapPoint(Vec2 point, LayerMask mask = DefaultQueryMask(),
                                  bool includeTriggers = true);
    static std::vector<Collider*> OverlapPointAll(Vec2 point, LayerMask mask = DefaultQueryMask(),
                                                  bool includeTriggers = true);
    // Every collider whose shape overlaps the circle, in the order they were made.
    static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                                   LayerMask mask = DefaultQueryMask(),
                                                   bool includeTriggers = true);

    // Gravity of the active scene's world, in world units per second squared
    // (default (0, -9.81)). Setting it changes every loaded scene's world and
    // the worlds made later by this engine.
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    // Every collider's outline in world coordinates, for the debug overlay.
    static std::vector<DebugOutline> DebugOutlines();
};

}  // namespace ph
