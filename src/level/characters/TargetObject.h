#pragma once

#include <string>
#include <vector>

#include "level/characters/EnumChangeTargetAnimationType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ph {

class SceneObject;
class SpriteRenderer;

// A collecting container: a trigger area that takes in the pieces falling
// into it, bumps at each one, counts those whose holder carries
// `targetTagName` (every piece when it is empty) and, once it has counted
// `targetCompleteCondition`, swaps its normal picture for its completed one
// and lets the characters cheer. A bomb falling in bursts harmlessly.
class TargetObject : public Component {
  public:
    EnumChangeTargetAnimationType changeTargetAnimationType = EnumChangeTargetAnimationType::fade;
    // Pieces that enter are hidden; otherwise they stay where they entered, frozen.
    bool disableNodeWhenTrigger = true;
    Handle<SpriteRenderer> completedSpriteRenderer;
    Handle<SpriteRenderer> normalSpriteRenderer;
    // Where PlayMoveNodes sends the kept pieces.
    Handle<SceneObject> moveNodePoint;
    bool checkComplete = true;
    std::string targetTagName;
    int targetCompleteCondition = 0;
    int currentTargetCount = 0;
    // The container's local x scale, read at creation.
    float initScale = 1.0f;
    // The running completion animation, if any.
    Tween completeTween;
    // The holders kept (frozen) inside.
    std::vector<Handle<SceneObject>> listNodes;

    // The completed look, by changeTargetAnimationType.
    void PlayAnimationComplete();
    // Moves every kept holder to moveNodePoint over 0.5 s.
    void PlayMoveNodes();
    // Run 0.5 s after the last counted piece (a named delayed call).
    void CheckCompleted();

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(const Contact& contact) override;

  private:
    void Bump();
    void TakePiece(const Contact& contact);

    bool enabledOnce_ = false;
};

}  // namespace ph
