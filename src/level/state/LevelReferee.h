#pragma once

namespace ph {

class LevelController;
class LevelScreen;

// The rules that decide a level, in one place: the win test and the lose
// test over the level's counters, the verdict of its characters' looks, and
// how a decided win is shown. LevelController keeps the counters, runs the
// tests on its named delayed calls and takes the decisions' once-only steps.
class LevelReferee {
  public:
    LevelReferee() = delete;

    // At least nodeTotalWin counting nodes and targetTotalWin target nodes
    // have arrived; when a requirement exceeds what registered, every
    // registered node of that kind has. Only counting arrivals make progress.
    static bool HasWon(const LevelController& level);
    // More counting or target nodes lost than the level can spare (losing
    // exactly the spare number is still playable). Reads the authored totals.
    static bool HasLost(const LevelController& level);
    // A character of `screen` shows its lose or bomb look.
    static bool CharacterShowsLoss(const LevelScreen* screen);
    // The characters' win look at once and the win screen 1 s later, on a
    // timer of `level`.
    static void ShowWin(LevelController& level);
};

}  // namespace ph
