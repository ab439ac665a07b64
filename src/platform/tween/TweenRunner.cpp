/*
 * Moves each running tween by its own delta time, finishes or drops those that are over, then runs
 * the delayed calls that are due. An ended tween is marked killed and leaves byId_ at once, so
 * handles stop finding it, but its object stays in tweens_ while depth_ is above 0. Compact frees
 * it once no update or callback is using the list.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenCore.h"

namespace ph {
namespace {
// Ids are never reused, not even by a later engine, so a stale handle can
// never reach a newer tween.
std::uint64_t NextTweenId() {
    // The first id is 1, which leaves 0 for the empty handle.
    static std::uint64_t next = 0;
    return ++next;
}
// Delayed calls summed from 1/60 s frames land a hair early or late.
constexpr double kDueSlack = 1e-6;
}  // namespace

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Add(std::unique_ptr<TweenCore> tween, unsigned long long frame) {
    if (!tween) return {};
    tween->id = NextTweenId();
    tween->madeInFrame = frame;
    // This pointer does not own the tween, so the entry must go before the slot is freed.
    byId_[tween->id] = tween.get();
    std::uint64_t id = tween->id;
    tweens_.push_back(std::move(tween));
    return Tween(id);
}

TweenCore* TweenRunner::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::unique_ptr<TweenCore> TweenRunner::Release(std::uint64_t id) {
    TweenCore* core = Find(id);
    if (!core) {
        Log::Warning("A tween that is no longer running cannot be put into a sequence");
        return nullptr;
    }
    // A tween still in its delay has not started, but its clock has moved, so it counts as begun.
    if (core->started || core->elapsed > 0.0 || core->busy) {
        Log::Warning("A tween that has begun to play cannot be put into a sequence");
        return nullptr;
    }
    // Made lately, so look from the back.
    for (size_t i = tweens_.size(); i-- > 0;) {
        if (tweens_[i].get() != core) continue;
        // Only the slot is emptied; erasing it here would shift the indices an enclosing Update is
        // walking.
        std::unique_ptr<TweenCore> owned = std::move(tweens_[i]);
        ended_ = true;  // its slot is empty now
        byId_.erase(id);
        owned->inSequence = true;
        return owned;
    }
    return nullptr;
}

// Outside an update or callback, Compact frees the tween here, so the reference must not be used
// afterwards.
void TweenRunner::Kill(TweenCore& tween) {
    if (tween.killed) return;
    tween.killed = true;
    ended_ = true;
    byId_.erase(tween.id);
    Compact();
}

// Does not compact, so the caller can go on using the tween and has to call Compact later.
void TweenRunner::Drop(TweenCore& tween) {
    tween.killed = true;
    ended_ = true;
    byId_.erase(tween.id);
}

void TweenRunner::Finish(TweenCore& tween) {
    // Marked and unregistered before the completion runs, so a Kill or Complete on its handle from
    // that callback finds nothing.
    tween.killed = true;
    ended_ = true;
    byId_.erase(tween.id);
    if (!tween.onCompleted || !tween.TargetsAlive()) return;
    std::function<void()> completed = std::move(tween.onCompleted);
    ++depth_;
    completed();
    --depth_;
}

void TweenRunner::Complete(TweenCore& tween) {
    if (tween.killed) return;
    if (tween.busy) {
        // The tween is inside GoTo, so the jump waits; Update reads this flag once GoTo returns.
        tween.completeRequested = true;
        return;
    }
    if (!tween.TargetsAlive()) {
        Drop(tween);
        Compact();
        return;
    }
    ++depth_;
    tween.busy = true;
    // Must come before TimelineLength, which counts one play for a forever tween. At 1.2 s into
    // 0.5 s loops, loops becomes 3 and the jump goes to 1.5 s instead of 0.5 s.
    tween.EndWithCurrentLoop();
    tween.GoTo(tween.TimelineLength());
    tween.busy = false;
    // Callbacks run by GoTo may have killed the tween or destroyed its target.
    if (!tween.killed) {
        if (tween.TargetsAlive()) {
            Finish(tween);
        } else {
            Drop(tween);
        }
    }
    --depth_;
    Compact();
}

int TweenRunner::KillTweensOf(const TweenTarget& target) {
    if (target.empty()) return 0;
    int killed = 0;
    for (auto& tween : tweens_) {
        if (!tween || tween->killed || !tween->Animates(target)) continue;
        // Marked here instead of through Kill, whose Compact could erase from tweens_ during this
        // loop.
        tween->killed = true;
        ended_ = true;
        byId_.erase(tween->id);
        ++killed;
    }
    Compact();
    return killed;
}

bool TweenRunner::IsTweening(const TweenTarget& target) const {
    if (target.empty()) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<TweenCore>& t) {
        return t && !t->killed && t->Animates(target) && t->TargetsAlive();
    });
}

int TweenRunner::KillAll() {
    int killed = 0;
    for (auto& tween : tweens_) {
        if (!tween || tween->killed) continue;
        tween->killed = true;
        ended_ = true;
        ++killed;
    }
    byId_.clear();
    Compact();
    return killed;
}

int TweenRunner::RunningCount() const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(),
        [](const std::unique_ptr<TweenCore>& t) { return t && !t->killed && t->TargetsAlive(); }));
}

void TweenRunner::AddDelayedCall(TweenTarget owner, double due, std::function<void()> callback) {
    if (!callback) return;
    // The order number settles ties between calls due at the same time.
    calls_.push_back({due, nextCallOrder_++, std::move(owner), std::move(callback)});
}

void TweenRunner::Compact() {
    if (depth_ > 0 || !ended_) return;
    ended_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<TweenCore>& t) { return !t || t->killed; });
}

void TweenRunner::Update(const GameClock& clock) {
    ++depth_;
    // Tweens made by callbacks during this update join the list behind this
    // mark and first move next frame.
    const size_t count = tweens_.size();
    // Goes by index because a callback's Add may reallocate tweens_. Slots below count stay in
    // place, as nothing is erased while depth_ is above 0.
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween || tween->killed) continue;
        // Checked before moving, so no value is written to a target already destroyed.
        if (!tween->TargetsAlive()) {
            Drop(*tween);
            continue;
        }
        if (tween->madeInFrame == clock.frameCount) continue;
        float dt = tween->unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        if (!(dt > 0.0f)) continue;  // paused: nothing moves, nothing starts
        tween->elapsed += dt;
        tween->busy = true;
        bool atEnd = tween->GoTo(tween->elapsed);
        if (tween->completeRequested && !tween->killed && tween->TargetsAlive()) {
            tween->EndWithCurrentLoop();
            tween->GoTo(tween->TimelineLength());
            // The jump went to the end, whatever the first GoTo returned.
            atEnd = true;
        }
        tween->busy = false;
        if (tween->killed) continue;
        if (!tween->TargetsAlive()) {
            Drop(*tween);
            continue;
        }
        if (atEnd) Finish(*tween);
    }
    --depth_;
    Compact();
    // Runs after depth_ is lowered, so a tween killed by a delayed call can be freed at once.
    RunDelayedCalls(clock.unscaledTime);
}

void TweenRunner::RunDelayedCalls(double unscaledNow) {
    // Calls still waiting move to the front. At time 10, due times 9, 12 and 10 leave 12 in front
    // and take 9 and 10 out.
    auto firstDue = std::stable_partition(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.due > unscaledNow + kDueSlack;
    });
    if (firstDue == calls_.end()) return;
    // Taken out first: a call may schedule more calls.
    std::vector<DelayedCall> due(std::make_move_iterator(firstDue),
                                 std::make_move_iterator(calls_.end()));
    calls_.erase(firstDue, calls_.end());
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedCall& call : due) {
        // Checked just before each call, since an earlier one may have destroyed the owner.
        if (call.owner.alive()) call.callback();
    }
}

}  // namespace ph
