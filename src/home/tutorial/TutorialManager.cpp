/*
 * Keeps a scene's tutorial overlays in line with the step stored in UserData. Moving on saves the
 * new step, checks it against each config and then removes the manager if no config matches.
 * Finishing saves the final step, runs the done callbacks and removes the manager directly.
 */
#include "home/tutorial/TutorialManager.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(TutorialManager) {
    type.Field("checkOnStarted", &TutorialManager::checkOnStarted);
    type.Field("listTutorialSteps", &TutorialManager::listTutorialSteps);
    type.Field("onDoneTutorialAction", &TutorialManager::onDoneTutorialAction);
    type.Operation("CheckTutorial", &TutorialManager::CheckTutorial);
    type.Operation("CheckActive", &TutorialManager::CheckActive);
    type.Operation("NextStep", &TutorialManager::NextStep);
    type.Operation("CheckDone", &TutorialManager::CheckDone);
    type.Operation("SetDataDone", &TutorialManager::SetDataDone);
    type.Operation("HideTutorial", &TutorialManager::HideTutorial);
}

void TutorialManager::OnCreate() {
    instance.Register(this);
}

void TutorialManager::OnStart() {
    if (checkOnStarted) CheckTutorial();
}

void TutorialManager::OnDestroy(bool) {
    instance.Release(this);
}

void TutorialManager::CheckTutorial() {
    // One reading serves the whole loop, so an actionStart that changes the step does not alter
    // later comparisons. CheckActive reads it afresh.
    const int step = UserData::tutorialStep();
    for (const TutorialStepConfig& config : listTutorialSteps) config.CheckStep(step);
    CheckActive();
}

void TutorialManager::CheckActive() {
    const int step = UserData::tutorialStep();
    for (const TutorialStepConfig& config : listTutorialSteps) {
        if (config.stepEnable == step) return;
    }
    RemoveSelf();
}

void TutorialManager::NextStep(int step) {
    // The argument is the step being entered, so NextStep(4) logs "tutorial_step_3_complete".
    AnalyticsEvents::LogEvent("tutorial_step_" + std::to_string(step - 1) + "_complete");
    UserData::tutorialStep(step);
    CheckTutorial();
}

void TutorialManager::CheckDone() {
    // The event must be built before the step is overwritten, or it would carry 9999 instead of
    // the step just completed.
    AnalyticsEvents::LogEvent("tutorial_step_" + std::to_string(UserData::tutorialStep()) +
                              "_complete");
    UserData::tutorialStep(finishStepIndex);
    onDoneTutorialAction.Invoke();
    RemoveSelf();
}

void TutorialManager::SetDataDone() {
    UserData::tutorialStep(finishStepIndex);
}

void TutorialManager::HideTutorial() {
    for (const TutorialStepConfig& config : listTutorialSteps) {
        if (SceneObject* overlay = config.goStep.get()) overlay->SetActive(false);
    }
}

void TutorialManager::RemoveSelf() {
    // Gives up the instance before requesting destruction, rather than waiting for OnDestroy to do
    // it.
    instance.Release(this);
    SceneObject::Destroy(object());
}

}  // namespace ph
