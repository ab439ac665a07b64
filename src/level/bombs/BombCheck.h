#pragma once

#include "platform/core/Layers.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class BombController;
class SceneObject;

// The trigger of a bomb. Anything that enters it, except the ground and the
// pins, sets the bomb off: the trigger object is destroyed, and its
// destruction runs the explosion (so destroying the trigger by any means
// while the scene is loaded sets the bomb off, which is how explosions
// chain). The explosion destroys the pieces in `rangeDestroyRadius` that it
// can see past the ground and the pins, reports the nodes among them lost,
// and flings everything in `rangeForceRadius` away at `bombForceVelocity`.
class BombCheck : public Component {
  public:
    // The BombController of the trigger's parent, found at creation.
    Handle<BombController> m_Controller;
    float rangeDestroyRadius = 2.0f;  // world units
    float rangeForceRadius = 30.0f;   // world units
    float bombForceVelocity = 5.0f;   // world units per second
    // Run when the trigger fires, before the explosion.
    CallbackList actionOnExecute;

    // A burst without damage: the effect, the bomb sound and a haptic tick.
    // The bomb itself is left to the caller.
    void PlayFX();
    // The full explosion: effect, sound, haptic tick, damage, and the bomb
    // root destroyed.
    void ExecuteBombVisual();
    // Destruction and push around the trigger's position.
    void ExcuteBomb();
    // The layers an explosion destroys and pushes.
    static LayerMask GetBombLayerMasks();
    // The layers that shield a piece from an explosion.
    static LayerMask GetShieldLayerMasks();

    void OnCreate() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    // Detaches the explosion effect from the bomb, shows it and destroys it
    // 3 s later.
    void ShowEffect();

    bool exploded_ = false;
    // Kept from creation: when the whole bomb is destroyed at once, its
    // components are gone before the trigger's destruction runs, its
    // objects are not.
    Handle<SceneObject> root_;
    Handle<SceneObject> effect_;
};

}  // namespace ph
