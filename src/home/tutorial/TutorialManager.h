#pragma once

#include <vector>

#include "foundation/scene_flow/SceneInstance.h"
#include "home/tutorial/TutorialStepConfig.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

// A scene's part of the tutorial: the hint overlays placed over the controls
// to tap, each shown at its step of UserData::tutorialStep (0 before the
// tutorial, 9999 once it is finished). The room controller, the room-target
// popup and the overlays' own controls move the step on and ask the live
// manager (`instance`) to show the overlay of the new step; a manager whose
// scene has nothing for the current step removes itself.
class TutorialManager : public Component {
  public:
    static constexpr int finishStepIndex = 9999;

    bool checkOnStarted = false;
    std::vector<TutorialStepConfig> listTutorialSteps;
    CallbackList onDoneTutorialAction;

    // The live manager, or none; callers do nothing without one.
    static inline SceneInstance<TutorialManager> instance;

    // Shows the overlay of the current step (and runs its start), then
    // CheckActive.
    void CheckTutorial();
    // Without a config for the current step, the manager removes itself.
    void CheckActive();
    // Leaves step `step` − 1 for `step` (bound to the overlays' controls).
    void NextStep(int step);
    // The tutorial is finished: step 9999, onDoneTutorialAction, and the
    // manager removes itself.
    void CheckDone();
    // Marks the tutorial finished, without an event.
    void SetDataDone();
    // Hides every overlay.
    void HideTutorial();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    void RemoveSelf();
};

}  // namespace ph
