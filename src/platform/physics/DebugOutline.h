#pragma once

#include <vector>

#include "platform/core/Vec2.h"

namespace ph {

class Collider;

// What a collider outline stands for, so the debug overlay can colour it.
enum class OutlineKind {
    Static,     // a collider without a body, or on a static body
    Dynamic,    // on an awake dynamic body
    Kinematic,  // on a kinematic body
    Trigger,    // a trigger collider, whatever its body
    Sleeping,   // on a dynamic body that has fallen asleep
};

// One shape of a collider, in world coordinates, for the `--physics-debug`
// overlay. A collider made of several shapes (a concave polygon, an edge
// collider with several segments) yields one outline per shape.
struct DebugOutline {
    OutlineKind kind = OutlineKind::Static;
    // The outline as a polyline in world units; `closed` joins the last point
    // to the first. Circles come as a 24-sided polygon.
    std::vector<Vec2> points;
    bool closed = true;
    // Circles also give their centre and radius (for renderers that draw
    // circles themselves) and a point on the rim that turns with the body.
    bool isCircle = false;
    Vec2 center{};
    float radius = 0.0f;
    Vec2 rimMarker{};
    const Collider* collider = nullptr;  // valid until the end of the frame
};

}  // namespace ph
