#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace ph {

// A timeline of tweens and callbacks played as one tween. Each loop moves a
// play position from 0 to the timeline's length (or back, in a yoyo); every
// tween in it is put at its own time under that position, and every callback
// the position crosses runs.
class SequenceTween : public TweenCore {
  public:
    explicit SequenceTween(TweenTarget target);

    // The timeline so far (its length is `duration`).
    void Insert(double at, std::unique_ptr<TweenCore> tween);
    void InsertCall(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    double end() const { return duration; }
    double lastStart() const { return lastStart_; }

    bool GoTo(double local) override;
    bool TargetsAlive() const override;
    bool Animates(const TweenTarget& other) const override;
    void Forget() override;

  private:
    struct Item {
        double at = 0.0;
        std::unique_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double lastLocal = 0.0;  // where the tween was last put
        bool touched = false;    // the play position has reached it
        bool atEnd = false;
    };
    // Moves the play position to `to`, putting the items under it in the order
    // of the movement; callbacks run only if `fire`.
    void MoveTo(double to, bool fire);
    void MoveItem(Item& item, double to, bool forward, bool fire);
    // Position in the timeline for a loop point (mirrored and eased).
    double Position(const LoopPoint& point) const;

    std::vector<Item> items_;  // in order of start time (stable)
    double lastStart_ = 0.0;
    double head_ = -1.0;  // before everything: callbacks at 0 still run
    int loop_ = 0;
};

}  // namespace ph
