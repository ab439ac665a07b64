#pragma once

namespace ph {

// The seasonal pumpkin event's switch, read by every screen that offers the
// event (the home button, the skin popup's pumpkin items, the pumpkins paid
// on a win). Until the remote configuration replaces it, it holds the start
// value of the game configuration asset (on by default).
class HalloweenEvent {
  public:
    static bool IsEnabled();
};

}  // namespace ph
