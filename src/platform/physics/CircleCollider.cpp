/*
 * Gives the ShapeBuilder one circle, with centre and radius mapped separately because a radius has
 * no direction to rotate; changing the radius asks for a rebuild.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/physics/ShapeBuilder.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CircleCollider) {
    CircleCollider::Reflect(type);
}

void CircleCollider::Reflect(TypeBuilder<CircleCollider>& type) {
    type.Inherits<Collider>();
    type.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::BuildShapes(ShapeBuilder& out) const {
    out.AddCircle(out.Map(offset()), out.MapRadius(radius_));
}

}  // namespace ph
