#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A slow breathing: from its start the object's uniform scale swings to
// `targetScale` and back, every `duration` seconds each way, forever.
class ScaleTransformAnimationLoop : public Component {
  public:
    float targetScale = 1.1f;
    float duration = 1.0f;

    void OnStart() override;
};

}  // namespace ph
