/*
 * Checks points and radii already in the body's space, builds a Box2D shape on the stack and
 * attaches it with CreateFixture, which clones it. Refused input goes through Fail and leaves a
 * reason in error_. Polygons take the longest way: cleaned, turned to one winding, then handed
 * whole to AddConvex or cut into triangles that go there one by one. Fixtures collect in
 * fixtures_, and solid circles and polygon pieces also feed smallestExtent_.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/PolygonSplitter.h"

namespace ph {
namespace {

// Box2D merges points closer than half its linear slop and cannot make shapes
// from what is left; anything we hand it keeps its points a full slop apart.
constexpr float kSlop = b2_linearSlop;

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool AllFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(), Finite);
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// The definition is held by reference, so it must outlive the builder; each Add call copies it
// before setting its own shape.
ShapeBuilder::ShapeBuilder(b2Body* body, const b2FixtureDef& def, Vec2 origin, Vec2 axisX,
                           Vec2 axisY)
    : body_(body), def_(def), origin_(origin), axisX_(axisX), axisY_(axisY) {}

// A circle must stay a circle, so uneven scale takes the longer axis: axes (2, 0) and (0, 3) turn
// 0.5 into 1.5.
float ShapeBuilder::MapRadius(float radius) const {
    return radius * std::max(axisX_.Length(), axisY_.Length());
}

// The sign of the axes' determinant: (-1, 0) with (0, 1) gives -1, mirrored, while negating both
// axes gives 1, a plain half turn.
bool ShapeBuilder::mirrored() const {
    return axisX_.x * axisY_.y - axisX_.y * axisY_.x < 0.0f;
}

// Keeps the first reason; later failures do not overwrite it.
void ShapeBuilder::Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

// Zero stands for nothing noted yet, so the first extent is taken whatever its size.
void ShapeBuilder::NoteExtent(float extent) {
    if (smallestExtent_ <= 0.0f || extent < smallestExtent_) smallestExtent_ = extent;
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    // Tested first because a NaN radius compares false with kSlop and would pass the size check.
    if (!Finite(center) || !std::isfinite(radius)) return Fail("the circle is not a number");
    if (radius < kSlop) return Fail("the circle's radius is too small (at least 0.005)");
    b2CircleShape circle;
    circle.m_p = B2(center);
    circle.m_radius = radius;
    b2FixtureDef def = def_;
    def.shape = &circle;
    fixtures_.push_back(body_->CreateFixture(&def));
    if (!def.isSensor) NoteExtent(2.0f * radius);
}

// Needs between 1 and b2_maxPolygonVertices points: the array has a fixed size and the bounding
// box starts from points[0].
void ShapeBuilder::AddConvex(std::span<const Vec2> points) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (size_t i = 0; i < points.size(); ++i) {
        vertices[i] = B2(points[i]);
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(points.size()));
    b2FixtureDef def = def_;
    def.shape = &polygon;
    fixtures_.push_back(body_->CreateFixture(&def));
    // The shorter side of the bounding box: a 4 by 0.5 piece notes 0.5. Sensors stop nothing, so
    // they do not count.
    if (!def.isSensor) NoteExtent(std::min(maxX - minX, maxY - minY));
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> points) {
    if (!AllFinite(points)) return Fail("a point of the polygon is not a number");
    std::vector<Vec2> outline = PolygonSplitter::Clean(points, kSlop, true);
    if (outline.size() < 3) return Fail("a polygon needs at least 3 points that are apart");
    float area = PolygonSplitter::SignedArea(outline);
    if (std::fabs(area) < kSlop * kSlop) return Fail("the polygon has no area");
    // One winding for all that follows: the triangle check below drops a negative area as a
    // sliver.
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    if (outline.size() <= static_cast<size_t>(b2_maxPolygonVertices) &&
        PolygonSplitter::IsConvex(outline)) {
        AddConvex(outline);
        return;
    }
    if (PolygonSplitter::SelfIntersects(outline)) return Fail("the polygon's edges cross");
    std::vector<PolygonSplitter::Triangle> triangles;
    if (!PolygonSplitter::Triangulate(outline, triangles)) {
        return Fail("the polygon cannot be cut into pieces");
    }
    for (const auto& t : triangles) {
        // Slivers left by nearly straight corners carry nothing; Box2D could not take them.
        if (PolygonSplitter::SignedArea(t) < kSlop * kSlop) continue;
        // Area alone misses short sides: with a slop of 0.005, a triangle 1 long and 0.004 wide
        // has area 0.002, well over the limit of 0.000025.
        if ((t[0] - t[1]).Length() <= kSlop || (t[1] - t[2]).Length() <= kSlop ||
            (t[2] - t[0]).Length() <= kSlop) {
            continue;
        }
        AddConvex(t);
    }
    if (fixtures_.empty()) Fail("the polygon has no area");
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b) {
    if (!Finite(a) || !Finite(b)) return Fail("a point of the edge is not a number");
    if ((b - a).Length() <= kSlop) return Fail("an edge needs two points that are apart");
    b2EdgeShape edge;
    // Stops bodies from both sides, unlike the chain's one-sided segments.
    edge.SetTwoSided(B2(a), B2(b));
    b2FixtureDef def = def_;
    def.shape = &edge;
    fixtures_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddChain(std::span<const Vec2> points, bool loop) {
    if (!AllFinite(points)) return Fail("a point of the chain is not a number");
    std::vector<Vec2> line = PolygonSplitter::Clean(points, kSlop, loop);
    // The solid side is the right-hand one in the collider's own space; a
    // mirroring scale would swap it, so the points run the other way then.
    if (mirrored()) std::reverse(line.begin(), line.end());
    std::vector<b2Vec2> vertices;
    vertices.reserve(line.size());
    for (Vec2 p : line) vertices.push_back(B2(p));
    b2ChainShape chain;
    if (loop) {
        if (vertices.size() < 3) return Fail("a chain loop needs at least 3 points that are apart");
        chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
    } else {
        if (vertices.size() < 2) return Fail("a chain needs at least 2 points that are apart");
        // Ghost points straight on from the ends: the ends are smooth too.
        b2Vec2 first = vertices.front(), last = vertices.back();
        // For (0, 0) to (1, 0) the ghosts are (-1, 0) and (2, 0). Both need a second vertex, hence
        // the count check above.
        b2Vec2 before = first + (first - vertices[1]);
        b2Vec2 after = last + (last - vertices[vertices.size() - 2]);
        chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), before, after);
    }
    b2FixtureDef def = def_;
    def.shape = &chain;
    fixtures_.push_back(body_->CreateFixture(&def));
}

}  // namespace ph
