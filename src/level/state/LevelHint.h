#pragma once

namespace ph {

class LevelController;
class PinController;

// What the hint shows, from the level's proven winning orders
// (LevelController.hintOrders) and the pins pulled so far.
struct HintStep {
    PinController* pin = nullptr;  // the next pin of the first winning order the pulls follow
    bool replay = false;           // the pulls follow no winning order: only a replay wins now
};

class LevelHint {
  public:
    LevelHint() = delete;

    // Nothing to show (no pin, no replay) when every pin of a winning order
    // has been pulled already (the result is on its way) or the level has no
    // hints.
    static HintStep Next(const LevelController& level);
};

}  // namespace ph
