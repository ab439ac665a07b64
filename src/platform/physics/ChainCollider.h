#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace ph {

// A smooth one-sided line through the points (offset by the offset): things
// slide along it without catching on the joints. It stops what comes at it
// from its right-hand side, walking from point to point, and lets through what
// comes from the left. A loop joins the last point to the first: listed
// counter-clockwise it is solid outside (a rock), clockwise solid inside (a
// bowl that holds what falls in).
class ChainCollider : public Collider {
  public:
    ChainCollider();
    static void Reflect(TypeBuilder<ChainCollider>& type);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace ph
