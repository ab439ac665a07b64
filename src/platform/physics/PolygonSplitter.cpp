#include "platform/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace ph {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Twice the signed area of the triangle (a, b, c).
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so a
    // vertex touching the ear's edge keeps it from being cut off.
    return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

bool SegmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    float d1 = Turn(q1, q2, p1), d2 = Turn(q1, q2, p2);
    float d3 = Turn(p1, p2, q1), d4 = Turn(p1, p2, q2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
               std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
    };
    return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
           (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

}  // namespace

std::vector<Vec2> PolygonSplitter::Clean(std::span<const Vec2> points, float minDistance,
                                         bool closed) {
    float min2 = minDistance * minDistance;
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (Vec2 p : points) {
        if (!kept.empty() && (p - kept.back()).LengthSquared() <= min2) continue;
        kept.push_back(p);
    }
    if (closed) {
        while (kept.size() > 1 && (kept.back() - kept.front()).LengthSquared() <= min2) {
            kept.pop_back();
        }
    }
    // Drop points in the middle of a straight run: they add nothing and make
    // zero-area pieces. A point is straight when it is barely off the line
    // through its neighbours.
    bool changed = true;
    while (changed && kept.size() > 2) {
        changed = false;
        size_t n = kept.size();
        for (size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1)) continue;
            Vec2 a = kept[(i + n - 1) % n], b = kept[i], c = kept[(i + 1) % n];
            float base = (c - a).Length();
            if (base <= 0.0f) continue;
            float offLine = std::fabs(Turn(a, b, c)) / base;
            if (offLine < minDistance * 0.1f && Vec2::Dot(b - a, c - b) > 0.0f) {
                kept.erase(kept.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return kept;
}

float PolygonSplitter::SignedArea(std::span<const Vec2> points) {
    double area = 0.0;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool PolygonSplitter::IsConvex(std::span<const Vec2> points) {
    size_t n = points.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Turn(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0.0f) return false;
    }
    // Every turn to the left could still wind round twice (a star); a convex
    // outline turns once.
    return !SelfIntersects(points);
}

bool PolygonSplitter::SelfIntersects(std::span<const Vec2> points) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a1 = points[i], a2 = points[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point by construction.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsMeet(a1, a2, points[j], points[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool PolygonSplitter::Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out) {
    std::vector<size_t> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m && !cut; ++i) {
            size_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = points[ia], b = points[ib], c = points[ic];
            if (Turn(a, b, c) <= 0.0f) continue;  // a reflex or straight corner is no ear
            bool empty = true;
            for (size_t k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(points[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) return false;
    }
    if (ring.size() == 3) out.push_back({points[ring[0]], points[ring[1]], points[ring[2]]});
    return true;
}

}  // namespace ph
