#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace ph {

// Turns a collider's shapes into physics fixtures on a body, checking them
// first: the physics library cannot take degenerate shapes (too small, points
// on top of one another, crossing polygons), so those are refused with a
// reason instead. Points come in the collider object's own space and are
// mapped onto the body with an affine map (the object's offset, rotation and
// scale relative to the body).
class ShapeBuilder {
  public:
    ShapeBuilder(b2Body* body, const b2FixtureDef& def, Vec2 origin, Vec2 axisX, Vec2 axisY);

    // Maps a point of the collider object's space into the body's space.
    Vec2 Map(Vec2 local) const { return origin_ + axisX_ * local.x + axisY_ * local.y; }
    // A radius in the object's space, in the body's space (the larger scale).
    float MapRadius(float radius) const;
    // The map turns the plane over (an odd number of negative scales).
    bool mirrored() const;

    // In the body's space.
    void AddCircle(Vec2 center, float radius);
    // Any simple polygon; concave ones (and those with many points) are cut
    // into convex pieces.
    void AddPolygon(std::span<const Vec2> points);
    void AddEdge(Vec2 a, Vec2 b);
    // One-sided, smooth: it stops what comes from its right-hand side (walking
    // from point to point in the collider object's own space).
    void AddChain(std::span<const Vec2> points, bool loop);
    void Fail(const std::string& why);

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    const std::string& error() const { return error_; }
    // The smallest extent of the solid area shapes added (0 when none).
    float smallestExtent() const { return smallestExtent_; }

  private:
    void AddConvex(std::span<const Vec2> points);
    void NoteExtent(float extent);

    b2Body* body_;
    const b2FixtureDef& def_;
    Vec2 origin_, axisX_, axisY_;
    std::vector<b2Fixture*> fixtures_;
    std::string error_;
    float smallestExtent_ = 0.0f;
};

}  // namespace ph
