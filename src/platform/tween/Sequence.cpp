/*
 * Turns builder calls on a handle into items of the SequenceTween behind it. Each call first looks
 * up the timeline with Open; the tween calls then use Take to move the tween out of the runner, so
 * from there on the timeline owns it. A call that is refused adds nothing and still returns the
 * handle, so a chain goes on.
 */
#include "platform/tween/Sequence.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenRunner.h"

namespace ph {
namespace {
// The sequence behind a handle, if it is still open for additions.
SequenceTween* Open(TweenCore* core) {
    auto* timeline = dynamic_cast<SequenceTween*>(core);
    if (!timeline) return nullptr;
    // Elapsed time closes the sequence even while started is still false.
    if (timeline->started || timeline->elapsed > 0.0) {
        Log::Warning("A sequence that has begun to play cannot take more items");
        return nullptr;
    }
    return timeline;
}

std::unique_ptr<TweenCore> Take(SequenceTween* timeline, const Tween& tween) {
    // Leaving before Release keeps a refused tween with the runner.
    if (!timeline) return nullptr;
    // Released into itself, the timeline would become its own owner.
    if (tween.id() == timeline->id) {
        Log::Warning("A sequence cannot contain itself");
        return nullptr;
    }
    TweenModule* module = TweenModule::Current();
    return module ? module->runner().Release(tween.id()) : nullptr;
}
}  // namespace

Sequence Sequence::Append(Tween tween) {
    SequenceTween* timeline = Open(Core());
    if (auto owned = Take(timeline, tween)) timeline->Insert(timeline->end(), std::move(owned));
    return *this;
}

Sequence Sequence::Join(Tween tween) {
    SequenceTween* timeline = Open(Core());
    if (auto owned = Take(timeline, tween)) {
        timeline->Insert(timeline->lastStart(), std::move(owned));
    }
    return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) {
    SequenceTween* timeline = Open(Core());
    if (auto owned = Take(timeline, tween)) timeline->Insert(seconds, std::move(owned));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (SequenceTween* timeline = Open(Core())) timeline->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCall(std::function<void()> callback) {
    if (SequenceTween* timeline = Open(Core())) {
        // Fixed at the present end; longer items added later do not move this callback.
        timeline->InsertCall(timeline->end(), std::move(callback));
    }
    return *this;
}

Sequence Sequence::InsertCall(float seconds, std::function<void()> callback) {
    if (SequenceTween* timeline = Open(Core())) {
        timeline->InsertCall(seconds, std::move(callback));
    }
    return *this;
}

}  // namespace ph
