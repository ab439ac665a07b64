#include "level/characters/TargetAnimationConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

// The two once-only flags are run-time state: they are not authored, so every
// copy of a level starts with them clear.
PH_REGISTER_RECORD(TargetAnimationConfig) {
    type.Field("visualState", &TargetAnimationConfig::visualState);
    type.Field("isLoop", &TargetAnimationConfig::isLoop);
    type.Field("isClearTracks", &TargetAnimationConfig::isClearTracks);
    type.Field("animationAsset", &TargetAnimationConfig::animationAsset);
    type.Field("delayCallbackStarted", &TargetAnimationConfig::delayCallbackStarted);
    type.Field("delayCallbackCompleted", &TargetAnimationConfig::delayCallbackCompleted);
    type.Field("actionCallbackCompleted", &TargetAnimationConfig::actionCallbackCompleted);
    type.Field("actionCallbackStarted", &TargetAnimationConfig::actionCallbackStarted);
}

void TargetAnimationConfig::DoActionStarted() {
    if (callbackStarted) return;
    callbackStarted = true;
    actionCallbackStarted.Invoke();
}

void TargetAnimationConfig::DoActionCompleted() {
    if (callbackCompleted) return;
    callbackCompleted = true;
    actionCallbackCompleted.Invoke();
}

}  // namespace ph
