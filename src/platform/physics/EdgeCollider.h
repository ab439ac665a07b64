#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace ph {

// A line through the points (offset by the offset), solid from both sides and
// without an inside: ground lines, walls, ramps.
class EdgeCollider : public Collider {
  public:
    EdgeCollider();
    static void Reflect(TypeBuilder<EdgeCollider>& type);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace ph
