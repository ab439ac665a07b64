#pragma once

#include "platform/scene/Handle.h"
#include "story/animation/AnimationController.h"

namespace ph {

class SceneObject;

// Pops a node from one uniform scale to another, linearly, then completes.
// With scaleOnStarted it plays as soon as its object starts.
class ScaleAnimation : public AnimationController {
  public:
    Handle<SceneObject> target;  // its own node when empty
    float scaleFrom = 1.0f;
    float scaleTo = 1.0f;
    float duration = 1.0f;
    bool scaleOnStarted = true;

    void Play() override;
    void PlayFinishAnimation() override { Play(); }

    void OnStart() override;
};

}  // namespace ph
