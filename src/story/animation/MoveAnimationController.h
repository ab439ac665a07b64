#pragma once

#include "platform/scene/Handle.h"
#include "story/animation/AnimationController.h"

namespace ph {

class SceneObject;

// Moves a node to a point (and, with rotateTarget, turns it to the point's
// rotation) after a delay, linearly; on arrival its onComplete runs.
class MoveAnimationController : public AnimationController {
  public:
    bool rotateTarget = false;
    Handle<SceneObject> moveTransform;
    Handle<SceneObject> targetPoint;
    float duration = 1.0f;
    float delay = 0.0f;

    void Play() override;
    // Mirrors the moved node (negates its local x scale).
    void FlipTarget();
    // Stops the move where it is.
    void OnCancelAnimation();
};

}  // namespace ph
