/*
 * Applies the current tutorial step to one hint, switching its overlay and running its start
 * callbacks.
 */
#include "home/tutorial/TutorialStepConfig.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_RECORD(TutorialStepConfig) {
    type.Field("goStep", &TutorialStepConfig::goStep);
    type.Field("actionStart", &TutorialStepConfig::actionStart);
    type.Field("stepEnable", &TutorialStepConfig::stepEnable);
}

void TutorialStepConfig::CheckStep(int _step) const {
    if (SceneObject* overlay = goStep.get()) overlay->SetActive(_step == stepEnable);
    // No earlier step is remembered, so checking the same step again repeats the callbacks.
    if (_step == stepEnable) actionStart.Invoke();
}

}  // namespace ph
