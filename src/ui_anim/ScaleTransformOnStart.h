#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace ph {

// A pop-in each time the object is activated: from nothing it overshoots
// its resting scale by `targetScale` over `duration`, then settles back over
// half that. An activation during a pop-in takes the scale reached so far as
// the resting scale.
class ScaleTransformOnStart : public Component {
  public:
    float targetScale = 0.2f;
    float duration = 0.3f;

    void OnEnable() override;

  private:
    Tween popIn_;
};

}  // namespace ph
