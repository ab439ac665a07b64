#pragma once

#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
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
    void OnDisable() override;
    void OnDestroy(bool sceneUnloading) override;

    // How far `world` lies from the drawn bar (pin units) when it falls on the
    // pin's touch target (about 90 design pixels across, along the bar and its
    // ring); empty when it falls outside.
    std::optional<float> TouchDistance(Vec2 world) const;
    // The pins enabled now, in the order they were enabled.
    static std::vector<PinController*>& Enabled();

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
    Color baseColor_{1.0f, 1.0f, 1.0f, 1.0f};  // the bar's colour, to return to after a tint
};

}  // namespace ph
