#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The hop of a red notification dot: rest 1 s, jump 20 pixels up and bounce
// back down, forever. Between hops it rests where it started.
class RedDotAnimation : public Component {
  public:
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kHopHeight = 20.0f;
    static constexpr float kHopSeconds = 0.5f;

    void OnStart() override;
};

}  // namespace ph
