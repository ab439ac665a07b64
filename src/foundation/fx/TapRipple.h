#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A ring that spreads and fades each time its object is activated: the look
// of the tap ripple. It grows from `startScale` to `endScale` while its
// sprite fades from `startAlpha` to clear, over `duration` of unscaled time,
// so taps on a paused game ripple too.
class TapRipple : public Component {
  public:
    float startScale = 0.3f;
    float endScale = 1.0f;
    float startAlpha = 0.8f;
    float duration = 0.35f;

    void OnEnable() override;
};

}  // namespace ph
