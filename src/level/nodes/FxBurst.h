#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A short effect that plays itself out: from the moment it is shown it
// swells from startScale to endScale and fades its sprites away over
// `duration`, then removes its object. The level's effect templates carry
// one, so effects spawned by the pieces do not pile up in the scene.
class FxBurst : public Component {
  public:
    float duration = 0.6f;
    float startScale = 0.4f;
    float endScale = 1.4f;
    // Turn while swelling, in degrees over the whole burst (0: no turn).
    float spin = 0.0f;

    void OnEnable() override;
};

}  // namespace ph
