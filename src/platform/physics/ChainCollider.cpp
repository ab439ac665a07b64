/*
 * Passes the stored points, in their given order, to the ShapeBuilder as one open or closed chain.
 * The order decides which side is solid, so it must be kept. Changing the points or the loop flag
 * asks for a rebuild.
 */
#include "platform/physics/ChainCollider.h"

#include "platform/physics/ShapeBuilder.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(ChainCollider) {
    ChainCollider::Reflect(type);
}

void ChainCollider::Reflect(TypeBuilder<ChainCollider>& type) {
    type.Inherits<Collider>();
    type.Field("points", &ChainCollider::points_);
    type.Field("loop", &ChainCollider::loop_);
}

// A unit line along x until points are given.
ChainCollider::ChainCollider() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void ChainCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void ChainCollider::SetLoop(bool loop) {
    loop_ = loop;
    ShapeChanged();
}

void ChainCollider::BuildShapes(ShapeBuilder& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    // The offset is added before mapping, so it is in the object's own units too.
    for (Vec2 p : points_) mapped.push_back(out.Map(p + offset()));
    out.AddChain(mapped, loop_);
}

}  // namespace ph
