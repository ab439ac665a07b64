#pragma once

#include "level/characters/TargetAnimationConfig.h"
#include "level/story/AnimationAction.h"
#include "platform/scene/Handle.h"

namespace ph {

class TargetVisual;

// Plays a character's animation config from an authored callback.
class SkeletonAnimationAction : public AnimationAction {
  public:
    TargetAnimationConfig animationConfig;
    Handle<TargetVisual> targetVisual;

    void PlayAnimation() override;
    void StopAnimation() override {}
    // Runs the config's completed callbacks (every time, unlike the
    // character's own once-only run).
    void DoCompleteCallback() override;
};

}  // namespace ph
