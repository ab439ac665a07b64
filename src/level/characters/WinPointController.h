#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// A win point: a solid collider into which the pieces that hit it vanish. In
// a room-target level it catches the room piece and starts its flight; it can
// also carry one designated object (`nodeTarget`) to a resting point
// (`moveTarget`) when that object arrives. It reports no arrivals: levels put
// a result gate where counting is needed. A bomb touching it loses the level.
class WinPointController : public Component {
  public:
    Handle<SceneObject> nodeTarget;  // optional
    Handle<SceneObject> moveTarget;  // optional
    CallbackList actionMoveTargetStarted;
    CallbackList actionMoveTargetCompleted;

    // A bomb touched the win point: the level is marked lost now and decided
    // lost 2 s later.
    void UpdateTargetStateBomb();
    // Draws nodeTarget's last child (or nodeTarget itself) in front (sorting
    // order 95) and strips nodeTarget of its node and collider.
    void SetTargetLayerToFirst();
    // The named delayed call of UpdateTargetStateBomb: the level's loss decision.
    void OnLoseResult();

    void OnCollisionEnter(const Contact& contact) override;

  private:
    // Moves the arrived nodeTarget to moveTarget, stripped to its picture.
    void CarryNodeTarget(SceneObject* node);
};

}  // namespace ph
