#pragma once

#include "platform/physics/Collider.h"

namespace ph {

// A rectangle of `size` centred on the offset, turned by `angle` degrees.
class BoxCollider : public Collider {
  public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float angle() const { return angle_; }
    void SetAngle(float degrees);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    Vec2 size_{1.0f, 1.0f};
    float angle_ = 0.0f;
};

}  // namespace ph
