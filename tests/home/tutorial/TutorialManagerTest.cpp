/*
 * Checks which step overlay the tutorial manager shows, what it logs and when it goes away, using
 * a small tutorial built in code. The fixture's constructor stores the current step and wires
 * overlays and callbacks. The tests then run frames and read what the callbacks and the overlays'
 * active flags recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "home/tutorial/TutorialManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// A scene's tutorial made in code: one overlay per step in `steps`.
struct Tutorial {
    // The harness member is constructed before this body runs, so the engine exists by now. Both
    // loops walk `steps` in the same order, which pairs overlays[i] with the i-th step.
    Tutorial(int current, std::initializer_list<int> steps, bool checkOnStarted = true) {
        UserData::tutorialStep(current);
        SceneObject* root = SceneObject::Create("Tutorial");
        for (int step : steps) {
            SceneObject* overlay = SceneObject::Create("Step" + std::to_string(step), root);
            overlay->SetActive(false);
            overlays.push_back(overlay);
        }
        manager = root->AddComponent<TutorialManager>();
        manager->checkOnStarted = checkOnStarted;
        size_t i = 0;
        for (int step : steps) {
            TutorialStepConfig config;
            config.goStep = overlays[i++];
            config.stepEnable = step;
            // Captures `this`, so a Tutorial has to stay where it was built for `started` to fill.
            config.actionStart.Add([this, step] { started.push_back(step); });
            manager->listTutorialSteps.push_back(config);
        }
        manager->onDoneTutorialAction.Add([this] { ++done; });
    }
    bool Shown(size_t i) const { return overlays[i]->activeSelf(); }

    HeadlessHarness harness;
    TutorialManager* manager = nullptr;
    std::vector<SceneObject*> overlays;
    std::vector<int> started;
    int done = 0;
};

TEST(Tutorial, ShowsTheOverlayOfTheCurrentStepAndStartsIt) {
    Tutorial t(14, {2, 14});
    t.harness.Step(1);
    EXPECT_FALSE(t.Shown(0));
    EXPECT_TRUE(t.Shown(1));
    EXPECT_EQ(t.started, std::vector<int>{14});
    EXPECT_EQ(TutorialManager::instance.get(), t.manager);
}

TEST(Tutorial, AManagerWithNothingForTheStepRemovesItself) {
    Tutorial t(5, {2, 14});
    t.harness.Step(2);
    EXPECT_EQ(TutorialManager::instance.get(), nullptr);
    EXPECT_EQ(t.harness.Find("Tutorial"), nullptr);
}

TEST(Tutorial, NextStepReportsTheStepBeforeItWhateverTheStepWas) {
    const int before[] = {0, 4, 12};
    for (int step : before) {
        SCOPED_TRACE(step);
        Tutorial t(step, {4, 5}, false);
        t.harness.Step(1);
        // The reported step comes from the argument, 5 - 1 = 4, so stored steps 0, 4 and 12 all
        // log step 4.
        t.manager->NextStep(5);
        EXPECT_TRUE(
            t.harness.log().Contains(LogLevel::Info, "eventname: tutorial_step_4_complete"));
        EXPECT_EQ(UserData::tutorialStep(), 5);
        EXPECT_TRUE(t.Shown(1));
        EXPECT_FALSE(t.Shown(0));
    }
}

TEST(Tutorial, CheckDoneFinishesTheTutorialAndHideHidesEveryOverlay) {
    Tutorial t(14, {2, 14});
    t.harness.Step(1);
    ASSERT_TRUE(t.Shown(1));
    // Hiding does not end the tutorial: CheckDone still works afterwards and reports the stored
    // step 14 itself, not the one before.
    t.manager->HideTutorial();
    EXPECT_FALSE(t.Shown(1));
    t.manager->CheckDone();
    EXPECT_TRUE(t.harness.log().Contains(LogLevel::Info, "eventname: tutorial_step_14_complete"));
    EXPECT_EQ(UserData::tutorialStep(), TutorialManager::finishStepIndex);
    EXPECT_EQ(t.done, 1);
    EXPECT_EQ(TutorialManager::instance.get(), nullptr);
    t.harness.Step(1);
    EXPECT_EQ(t.harness.Find("Tutorial"), nullptr);
}

}  // namespace
}  // namespace ph
