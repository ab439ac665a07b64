#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class SpriteRenderer;

// A pin: a bar on the layer "Pin" that holds pieces until the player pulls it.
// Pulled, it slides 30 units along its parent's x axis over 0.75 s, unless
// another pin lies across its path (a ray from its head along its body hits
// another pin): then it shakes briefly and stays. A pin tagged "PinMove"
// instead moves its block (its parent, which has a physics body) to the
// position mirrored in the block's own parent frame, back and forth on each
// pull.
class PinController : public Component {
  public:
    Handle<SceneObject> pinHead;  // the handle end; where the blocking ray starts
    bool checkLockHead = true;    // false: never blocked by other pins
    bool isMoved = false;         // moving, or pulled out for good
    bool isPinMove = false;       // set when first enabled, from the tag "PinMove"

    // The pull: slide out, shake when blocked, or toggle a "PinMove" block.
    // Ignored while the pin moves or a result popup shows.
    void OnMovePin();

    void OnEnable() override;

    // End of a shake or a toggle: the pin can be pulled again.
    void ReleaseMove() { isMoved = false; }

  private:
    // The blocking test: false when another pin lies across this one's path.
    bool AvailableToMove() const;
    void Pull();
    void Shake();
    void Toggle();
    void ApplyPinSkin();

    bool initialized_ = false;
};

}  // namespace ph
