/*
 * Plays a sorted list of tweens and callbacks as one tween. Insert, InsertCall and AppendInterval
 * place items and stretch the duration; GoTo turns a time into a loop and a position, and MoveTo
 * carries the play head there, with MoveItem advancing each item. A child can itself be a
 * sequence, as it is driven through the same GoTo. Callbacks may kill the sequence or destroy
 * targets, so GoTo checks for both after its forward moves.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <utility>

namespace ph {
namespace {
// Most loops a single update walks through one by one (callbacks and rewinds);
// beyond that the sequence jumps straight to the loop it should be in.
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

SequenceTween::SequenceTween(TweenTarget t) : TweenCore(std::move(t), 0.0f) {
    ease = Ease::Linear;
}

void SequenceTween::Insert(double at, std::unique_ptr<TweenCore> tween) {
    at = std::max(at, 0.0);
    double tweenEnd = at + tween->TimelineLength();
    Item item;
    item.at = at;
    item.tween = std::move(tween);
    // upper_bound places an item behind those with the same time, so ties keep the order of
    // insertion.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
    duration = static_cast<float>(std::max(static_cast<double>(duration), tweenEnd));
    lastStart_ = at;
}

void SequenceTween::InsertCall(double at, std::function<void()> callback) {
    at = std::max(at, 0.0);
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
    lastStart_ = at;
}

void SequenceTween::AppendInterval(double seconds) {
    // A Join after the gap starts with the gap, not after it: from duration 2, an interval of 1
    // leaves lastStart_ at 2 and the end at 3.
    lastStart_ = duration;
    duration = static_cast<float>(static_cast<double>(duration) + std::max(seconds, 0.0));
}

bool SequenceTween::TargetsAlive() const {
    if (!target.alive()) return false;
    for (const Item& item : items_) {
        if (item.tween && !item.tween->TargetsAlive()) return false;
    }
    return true;
}

bool SequenceTween::Animates(const TweenTarget& other) const {
    if (other.empty()) return false;
    if (target == other) return true;
    for (const Item& item : items_) {
        if (item.tween && item.tween->Animates(other)) return true;
    }
    return false;
}

void SequenceTween::Forget() {
    started = false;
    // Before 0, so that a callback at time 0 still counts as crossed.
    head_ = -1.0;
    loop_ = 0;
    for (Item& item : items_) {
        if (!item.tween) continue;
        item.tween->Forget();
        item.touched = false;
        item.atEnd = false;
    }
}

double SequenceTween::Position(const LoopPoint& point) const {
    float eased = Easing::Evaluate(ease, static_cast<float>(Directed(point)));
    return static_cast<double>(duration) * eased;
}

bool SequenceTween::GoTo(double local) {
    if (local < delay) {
        if (started) {
            loop_ = 0;
            MoveTo(0.0, true);
        }
        return false;
    }
    if (!EnsureStarted()) return false;
    LoopPoint point = Locate(local - delay);
    int walked = 0;
    // Finishes each loop on the way, so that a long update still fires their callbacks: a yoyo
    // going from loop 0 to loop 2 runs to the end, back to 0, then to its position.
    while (loop_ < point.loop && walked++ < kMaxLoopsPerUpdate) {
        bool backward = loopMode == LoopMode::Yoyo && loop_ % 2 == 1;
        MoveTo(backward ? 0.0 : static_cast<double>(duration), true);
        if (killed || !TargetsAlive()) return false;
        ++loop_;
        if (loopMode == LoopMode::Restart) {
            // Every tween back to its start, in reverse so the earliest wins.
            MoveTo(-1.0, false);
            // Tweens without length (a value set at a moment) set it again.
            for (Item& item : items_) {
                // Its local time is 0 before and after the rewind, so MoveItem would skip it as
                // unmoved if touched stayed set.
                if (!item.tween || item.tween->TimelineLength() > 0.0) continue;
                item.touched = false;
                item.atEnd = false;
            }
        } else if (loopMode == LoopMode::Incremental) {
            // Nothing rewinds: each tween reads its start afresh and goes on
            // from where it is, so relative tweens keep adding up.
            for (Item& item : items_) {
                if (!item.tween) continue;
                item.tween->Forget();
                item.touched = false;
                item.atEnd = false;
            }
            head_ = -1.0;
        }
    }
    // Also covers a step back to an earlier loop and a walk cut off by the limit.
    loop_ = point.loop;
    MoveTo(Position(point), true);
    if (killed || !TargetsAlive()) return false;
    if (onStepped) onStepped();
    return point.atEnd;
}

void SequenceTween::MoveTo(double to, bool fire) {
    double from = head_;
    if (to == from) return;
    bool forward = to > from;
    if (forward) {
        for (size_t i = 0; i < items_.size() && !killed; ++i) MoveItem(items_[i], to, true, fire);
    } else {
        // Backward in reverse, so of two tweens on one value the earlier writes last.
        for (size_t i = items_.size(); i-- > 0 && !killed;) MoveItem(items_[i], to, false, fire);
    }
    // Set only now, as MoveItem compares each callback with the old head.
    head_ = to;
}

void SequenceTween::MoveItem(Item& item, double to, bool forward, bool fire) {
    if (!item.tween) {
        if (!fire || !item.callback) return;
        // The old head is left out and the new one included: a callback at 1 fires on 0.5 to 1,
        // but not again on 1 to 1.5 or back from 1.
        bool crossed =
            forward ? (head_ < item.at && item.at <= to) : (to <= item.at && item.at < head_);
        if (crossed) item.callback();
        return;
    }
    TweenCore& tween = *item.tween;
    double local = to - item.at;
    // A tween not yet reached is left alone, so it captures its start later.
    if (!item.touched && local < 0.0) return;
    local = std::clamp(local, 0.0, tween.TimelineLength());
    if (item.touched && local == item.lastLocal) return;
    // A target destroyed at once by a callback: the runner drops the sequence.
    if (!tween.TargetsAlive()) return;
    item.touched = true;
    item.lastLocal = local;
    bool atEnd = tween.GoTo(local);
    // Fires on arrival only; moving back off the end clears atEnd, so the next loop can complete
    // again.
    if (atEnd && !item.atEnd && forward && fire && tween.onCompleted && !killed)
        tween.onCompleted();
    item.atEnd = atEnd;
}

}  // namespace ph
