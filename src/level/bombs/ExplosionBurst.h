#pragma once

#include <vector>

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"

namespace ph {

// The look of an explosion, played each time its object is activated: every
// child with a sprite grows from a fifth of its authored size to its full
// size while fading out over `duration`, and drifts outward to `spread` times
// its authored offset (smoke thrown off the blast).
class ExplosionBurst : public Component {
  public:
    float duration = 0.6f;
    float spread = 1.8f;

    void OnCreate() override;
    void OnEnable() override;

  private:
    struct Piece {
        Vec3 scale;
        Vec3 position;
    };
    std::vector<Piece> pieces_;
};

}  // namespace ph
