#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class GateStoryCheck;

// The referee of a judged story level: one second after the last coin reached
// either story gate, the gate with more coins decides the story's branch (a
// tie goes to the win gate). The result goes to the cut-scene scene, which
// the screen then fades to.
class LevelStoryCheckResult : public Component {
  public:
    static constexpr float kDecisionSeconds = 1.0f;

    Handle<GateStoryCheck> gateWin;
    Handle<GateStoryCheck> gateLose;

    // Not authored: set when OnResult has decided.
    bool isDecided = false;
    bool isResultWin = false;

    // (Re)starts the one-second wait for OnResult.
    void CheckResult();
    void OnResult();
};

}  // namespace ph
