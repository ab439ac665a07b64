#pragma once

#include <string>

#include "level/characters/EnumTargetVisualState.h"
#include "platform/reflection/CallbackList.h"

namespace ph {

// One animation of a character with what goes with it: looping, clearing the
// tracks first, and two callback lists run once each, a set time after the
// animation starts and after it ends. Authored per character and state
// (inline in the character's template, or in a bomb checker's or a result
// gate's tag list).
//
// The once-only flags live on the record itself, so the callbacks of one
// config run at most once per level however often the animation is played,
// and on however many skeletons.
struct TargetAnimationConfig {
    // The state this animation represents; overwritten at run time with the
    // state for which it is played.
    EnumTargetVisualState visualState = EnumTargetVisualState::none;
    bool callbackCompleted = false;  // not authored: the completed callbacks have run
    bool callbackStarted = false;    // not authored: the started callbacks have run
    bool isLoop = false;
    bool isClearTracks = false;
    // The animation, by name (only the name is used).
    std::string animationAsset;
    float delayCallbackStarted = 0.0f;    // seconds from the start to actionCallbackStarted
    float delayCallbackCompleted = 0.0f;  // seconds from the end to actionCallbackCompleted
    CallbackList actionCallbackCompleted;
    CallbackList actionCallbackStarted;

    // Run the list unless it has run already; then mark it run.
    void DoActionStarted();
    void DoActionCompleted();
};

}  // namespace ph
