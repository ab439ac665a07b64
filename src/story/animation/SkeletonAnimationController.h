#pragma once

#include "story/animation/AnimationController.h"

namespace ph {

class SkeletonPlayer;

// Plays the "animation" of the skeleton on its own object once, then
// completes. Started by the finish scene, it holds the last frame.
class SkeletonAnimationController : public AnimationController {
  public:
    void Play() override;
    void PlayFinishAnimation() override;

  private:
    SkeletonPlayer* Skeleton();
};

}  // namespace ph
