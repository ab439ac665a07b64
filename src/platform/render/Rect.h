/*
 * Plain float rectangle arithmetic; the constructors take the corners as given, and only Intersect
 * puts a max that fell below min back in order.
 */
#pragma once

#include <algorithm>

#include "platform/core/Vec2.h"

namespace ph {

// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    Vec2 min{};
    Vec2 max{};

    constexpr Rect() = default;
    constexpr Rect(Vec2 min_, Vec2 max_) : min(min_), max(max_) {}
    static constexpr Rect FromSize(Vec2 origin, Vec2 size) { return {origin, origin + size}; }

    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    // Edges count as inside, so a rectangle of zero size still contains its one point.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
    // Where `normalized` (0..1 on each axis) falls inside the rectangle.
    constexpr Vec2 PointAt(Vec2 normalized) const {
        return {min.x + (max.x - min.x) * normalized.x, min.y + (max.y - min.y) * normalized.y};
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
               {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
        // Rectangles that do not overlap give a zero size, not a negative one: x ranges 0..2 and
        // 5..8 meet as min 5, max 2, and max becomes 5.
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
};

}  // namespace ph
