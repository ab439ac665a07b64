#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A slow clockwise spin, once round every 10 s, forever (glows, rays).
class RotateAnimation : public Component {
  public:
    static constexpr float kTurnSeconds = 10.0f;

    void OnStart() override;
};

}  // namespace ph
