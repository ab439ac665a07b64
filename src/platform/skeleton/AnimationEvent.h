#pragma once

#include <memory>

#include "platform/skeleton/TrackEntry.h"

namespace ph {

// What an animation state tells its listeners.
//   Start     an entry began playing on its track;
//   Complete  an entry reached the end of its animation: once for a one-shot
//             animation, at the end of every loop for a looping one;
//   End       an entry stopped playing: replaced, followed by a queued one, or
//             its track cleared.
struct AnimationEvent {
    enum class Type { Start, Complete, End };

    Type type = Type::Start;
    std::shared_ptr<TrackEntry> entry;

    const std::string& animationName() const { return entry->animationName(); }
    int track() const { return entry->track(); }
};

}  // namespace ph
