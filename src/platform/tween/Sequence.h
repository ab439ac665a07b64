#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace ph {

// A timeline of tweens and callbacks that plays as one tween (make one with
// Tweens::NewSequence). Tweens put into a sequence are driven by it from then
// on: their own handles go inactive, they follow the sequence's clock (scaled
// or unscaled as the sequence is), and their delays and loops (a forever loop
// counts as one) shape the time they take in the timeline.
//
//   Sequence hop = Tweens::NewSequence(dot);
//   hop.AppendInterval(1.0f)
//       .Append(UiShortcut(dot, y0 + 20.0f, 0.5f).WithEase(Ease::OutBack))
//       .Append(UiShortcut(dot, y0, 0.5f).WithEase(Ease::OutBounce));
//   hop.WithLoops(Tween::kForever);
//
// A tween in a sequence captures its start value when the sequence reaches
// it, so two tweens of the same value one after the other chain naturally.
// Callbacks fire each time the play position crosses them (going back in a
// yoyo loop too). The sequence's own ease (Linear unless set) bends its whole
// timeline. Build the whole timeline before the next frame: once a sequence
// has begun to play, Append and the others are refused with a warning.
//
// A sequence ends silently when its own target or the target of any tween in
// it is destroyed; killing the tweens of a target kills the sequences that
// hold a tween of that target.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence Append(Tween tween);
    // At the same time as the item appended, joined or inserted last.
    Sequence Join(Tween tween);
    // At `seconds` from the sequence's start.
    Sequence Insert(float seconds, Tween tween);
    // Empty time at the end.
    Sequence AppendInterval(float seconds);
    Sequence AppendCall(std::function<void()> callback);
    Sequence InsertCall(float seconds, std::function<void()> callback);

  private:
    friend class Tweens;
    explicit Sequence(std::uint64_t id) : Tween(id) {}
};

}  // namespace ph
