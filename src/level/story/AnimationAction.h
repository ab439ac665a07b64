#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A small callable wrapper around an animation, for authored callbacks to
// start, stop or finish it. The base does nothing; variants say what plays.
class AnimationAction : public Component {
  public:
    virtual void PlayAnimation() {}
    virtual void StopAnimation() {}
    virtual void DoCompleteCallback() {}
};

}  // namespace ph
