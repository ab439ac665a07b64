#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/Vec2.h"

namespace ph {

// Plane geometry for turning authored outlines into shapes the physics can
// take: convex polygons of at most eight points whose points are apart.
class PolygonSplitter {
  public:
    using Triangle = std::array<Vec2, 3>;

    // The points without those closer than `minDistance` to the previous kept
    // one (for a closed outline, also the last when it is on the first), and
    // without points in the middle of a straight run.
    static std::vector<Vec2> Clean(std::span<const Vec2> points, float minDistance, bool closed);
    // Positive when the outline runs counter-clockwise.
    static float SignedArea(std::span<const Vec2> points);
    // Strictly convex, counter-clockwise.
    static bool IsConvex(std::span<const Vec2> points);
    // True when two edges of the closed outline that are not neighbours meet.
    static bool SelfIntersects(std::span<const Vec2> points);
    // Cuts a simple counter-clockwise outline into triangles (ear clipping).
    // False when it cannot (the outline crosses itself).
    static bool Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out);
};

}  // namespace ph
