/*
 * Turns a list of points into separate edge shapes, and calls ShapeChanged when SetPoints replaces
 * the list.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/physics/ShapeBuilder.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(EdgeCollider) {
    EdgeCollider::Reflect(type);
}

void EdgeCollider::Reflect(TypeBuilder<EdgeCollider>& type) {
    type.Inherits<Collider>();
    type.Field("points", &EdgeCollider::points_);
}

// A unit line along x until points are given.
EdgeCollider::EdgeCollider() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::BuildShapes(ShapeBuilder& out) const {
    if (points_.size() < 2) return out.Fail("an edge collider needs at least 2 points");
    // Starts at 1 to join each point to the one before: 4 points give 3 edges, with the last point
    // not joined to the first.
    for (size_t i = 1; i < points_.size(); ++i) {
        out.AddEdge(out.Map(points_[i - 1] + offset()), out.Map(points_[i] + offset()));
    }
}

}  // namespace ph
