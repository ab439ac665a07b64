#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class BombVisual;
class SceneObject;

// The root of a bomb: its physics body and solid circle collider live on the
// same object; a child trigger (BombCheck) sets it off and an inactive child
// (goEffect) is the explosion shown when it goes.
//
// When first enabled it joins the level UI's end-of-level callbacks, which
// freeze every bomb when a room piece is collected.
class BombController : public Component {
  public:
    Handle<BombVisual> bombVisual;
    Handle<SceneObject> goEffect;

    // Freezes the bomb: removes its physics body and circle collider, so it
    // stops falling and colliding.
    void DeactiveBomb();
    // DeactiveBomb has run: the bomb can no longer go off.
    bool isFrozen() const { return frozen_; }

    void OnEnable() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    bool armed_ = false;
    bool frozen_ = false;
    CallbackList::Callable freeze_;
};

}  // namespace ph
