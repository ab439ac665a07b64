#pragma once

#include <vector>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class LevelStoryCheckResult;
class SceneObject;

// One of a story level's two coin gates (a trigger area). Each coin that
// enters is parked in the next free slot, each a little lower than the one
// before, and the level's referee is told; other pieces pass through.
class GateStoryCheck : public Component {
  public:
    static constexpr float kParkSeconds = 0.5f;
    static constexpr float kSlotStep = 0.1f;  // world units lower per coin already parked

    bool isWinGate = false;
    int ballCount = 0;
    Handle<LevelStoryCheckResult> levelStoryCheckResult;
    std::vector<Handle<SceneObject>> listTargets;  // the parking slots, in order
    CallbackList onTriggerBall;                    // after each coin is parked

    // Tweens the coin's holder to the slot for the coin count so far; once
    // there it hangs from the slot and onTriggerBall runs.
    void MoveTarget(SceneObject* holder);

    void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace ph
