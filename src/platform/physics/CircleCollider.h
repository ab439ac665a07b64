#pragma once

#include "platform/physics/Collider.h"

namespace ph {

// A circle around the offset. With a non-uniform scale the larger scale sets
// the radius (a circle stays a circle).
class CircleCollider : public Collider {
  public:
    static void Reflect(TypeBuilder<CircleCollider>& type);

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace ph
