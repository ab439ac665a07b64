#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace ph {

// A solid simple polygon (its points in order, either way round, offset by the
// offset). Concave polygons and polygons of more than eight points are cut
// into convex pieces; points that cross each other are refused.
class PolygonCollider : public Collider {
  public:
    PolygonCollider();
    static void Reflect(TypeBuilder<PolygonCollider>& type);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace ph
