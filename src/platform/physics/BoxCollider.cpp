/*
 * Turns a size, angle and offset into a four-corner polygon for the ShapeBuilder; the setters
 * store a value and ask for a rebuild.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <numbers>

#include "platform/physics/ShapeBuilder.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(BoxCollider) {
    BoxCollider::Reflect(type);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Inherits<Collider>();
    type.Field("size", &BoxCollider::size_);
    type.Field("angle", &BoxCollider::angle_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetAngle(float degrees) {
    angle_ = degrees;
    ShapeChanged();
}

void BoxCollider::BuildShapes(ShapeBuilder& out) const {
    // Written as negated tests so that NaN fails too.
    if (!(size_.x > 0.0f) || !(size_.y > 0.0f)) return out.Fail("a box needs a size above 0");
    float a = angle_ * std::numbers::pi_v<float> / 180.0f;
    // Half-edge vectors of the turned box: size (2, 1) at 90 degrees gives ux = (0, 1) and uy =
    // (-0.5, 0), so the corners run counter-clockwise from (0.5, -1).
    Vec2 ux{std::cos(a) * size_.x * 0.5f, std::sin(a) * size_.x * 0.5f};
    Vec2 uy{-std::sin(a) * size_.y * 0.5f, std::cos(a) * size_.y * 0.5f};
    Vec2 c = offset();
    Vec2 corners[4] = {out.Map(c - ux - uy), out.Map(c + ux - uy), out.Map(c + ux + uy),
                       out.Map(c - ux + uy)};
    out.AddPolygon(corners);
}

}  // namespace ph
