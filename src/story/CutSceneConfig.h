#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Handle.h"

namespace ph {

class Component;
class SkeletonPlayer;
class SkeletonPlayback;

// One story scene of the cut-scene sequence: a chain of step animations
// (objects of the scene, by name) played one after the other, with a fade
// between two steps, and what follows the last step (`onSceneCompleted`:
// the controller's NextScene, or its LoadLevelPlay with a story map).
struct CutSceneConfig {
    // The step being played; not authored, so a story scene always starts
    // from its first step.
    int animationIndex = 0;
    std::vector<std::string> listAnimationSteps;
    CallbackList onSceneCompleted;
    // The steps resolved to the scene's animation objects (SetAnimation).
    std::vector<Handle<SkeletonPlayer>> animations;
    // Not authored: the story scene is ending (its last step finished or a
    // skip); later step completions are ignored.
    bool isEnding = false;
    // Not authored: the controller the story scene belongs to; its callbacks
    // are dropped once that controller is gone.
    Handle<Component> owner;

    // Puts each animation object named by a step at that step's place.
    void SetAnimation(const std::vector<Handle<SkeletonPlayer>>& listAnimations);
    // The current step, at once or behind a fade to black and back.
    void PlayListAnimations(bool showFade);
    void PlayAnimation();
    // Ends the story scene at once (behind a fade): its completion runs.
    void ForceEnd();
    // The current step's object name ("" before SetAnimation).
    std::string CurrentStepName() const;

    // Subscribes `onComplete` to the completion of the animation on that
    // skeleton, activates its object and plays its "animation" once on track
    // 0. `onComplete` runs once however often the skeleton completes.
    static void StartAnimation(SkeletonPlayer* animation, std::function<void()> onComplete);

  private:
    void OnStepCompleted(int step);
    void EndScene();
    SkeletonPlayer* Step(int index) const;
};

}  // namespace ph
