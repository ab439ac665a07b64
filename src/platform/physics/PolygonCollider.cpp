/*
 * Keeps a polygon collider's outline and hands it to the shape builder; SetPoints stores the new
 * points before it reports the change, so a rebuild sees them.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/physics/ShapeBuilder.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(PolygonCollider) {
    PolygonCollider::Reflect(type);
}

void PolygonCollider::Reflect(TypeBuilder<PolygonCollider>& type) {
    type.Inherits<Collider>();
    type.Field("points", &PolygonCollider::points_);
}

// A unit square until points are given.
PolygonCollider::PolygonCollider()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::BuildShapes(ShapeBuilder& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    // The offset is added before Map, so it goes through the same mapping as the points.
    for (Vec2 p : points_) mapped.push_back(out.Map(p + offset()));
    out.AddPolygon(mapped);
}

}  // namespace ph
