/*
 * Shared helpers for day strings, skeleton animations and the feedback for pieces taken in. The
 * feedback is a registered function, so this code decides whether a piece is a coin while the
 * registrant decides what is heard and seen.
 */
#include "foundation/utilities/Utilities.h"

#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayback.h"
#include "platform/time/Calendar.h"

namespace ph {

std::string Utilities::GetTodayString() {
    const CalendarDate today = Calendar::Today();
    return std::to_string(today.year) + std::to_string(today.month) + std::to_string(today.day);
}

void Utilities::StartAnimation(SkeletonPlayback* animation, const std::string& animationName,
                               bool isLoop, bool isClearTracks, std::function<void()> onComplete) {
    if (!animation) {
        Log::Warning("StartAnimation \"" + animationName + "\": no skeleton to play it on");
        return;
    }
    if (!animation->HasAnimation(animationName)) {
        const SceneObject* o = animation->playbackObject();
        Log::Warning("StartAnimation: \"" + (o ? o->name() : std::string("?")) + "\" (" +
                     animation->skeletonName() + ") has no animation \"" + animationName + "\"");
        return;
    }
    // Throwing and kidnapping take the whole character: nothing else may go on playing.
    const bool takesOver = animationName.find("mother_throw") != std::string::npos ||
                           animationName.find("kidnap") != std::string::npos;
    // Clearing comes after both early returns, so a missing animation leaves the current ones
    // playing. A name such as "mother_throw_2" clears the tracks even when `isClearTracks` is
    // false.
    if (isClearTracks || takesOver) animation->ClearTracks();
    if (onComplete) {
        // The listener is added before the animation is set, so it is in place when playback
        // begins. The wrapper drops the track entry that the callback does not take.
        animation->AddCompleteListener(
            [callback = std::move(onComplete)](const TrackEntry&) { callback(); });
    }
    animation->SetAnimation(0, animationName, isLoop);
}

namespace {

bool ShowsCoin(const SceneObject* object) {
    const SpriteRenderer* renderer = object->GetComponent<SpriteRenderer>();
    return renderer && renderer->sprite && renderer->sprite->name() == "Common_Coin";
}

}  // namespace

// Only the object and its first child are examined, and the child only if the object has a sprite
// renderer itself. A coin sprite on a second child does not count.
bool Utilities::IsCoin(const SceneObject* object) {
    if (!object || !object->GetComponent<SpriteRenderer>()) return false;
    if (ShowsCoin(object)) return true;
    return object->childCount() > 0 && ShowsCoin(object->GetChild(0));
}

void Utilities::CheckCoinFx(const SceneObject* object, bool isMute) {
    if (!object) return;
    // The coin test runs only when feedback is registered, because it is evaluated as an argument
    // of that call.
    if (const PickupFeedback& feedback = Feedback()) feedback(object, IsCoin(object), isMute);
}

// A new registration replaces the earlier one, and an empty function switches the feedback off.
void Utilities::SetPickupFeedback(PickupFeedback feedback) {
    Feedback() = std::move(feedback);
}

// A function-local static, so a registration made while other files are
// being initialised at start-up never meets an unconstructed function.
Utilities::PickupFeedback& Utilities::Feedback() {
    static PickupFeedback feedback;
    return feedback;
}

}  // namespace ph
