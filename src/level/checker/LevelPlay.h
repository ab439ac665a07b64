#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level/checker/OrderTally.h"
#include "platform/scene/Handle.h"

namespace ph {

class HeadlessHarness;
class LevelController;
class LevelScreen;
class LevelStoryCheckResult;
class PinController;

// One headless play of a level from a fresh load of the real play scene, at
// the fixed step, pulling pins as a player would: shared by the level checker
// and the autoplay demo. A pull holds the pointer on the pin until it moves,
// then waits until the world is at rest (at most 3 s); after the last pull it
// waits up to 8 s for a result. The process keeps one engine from play to
// play so the assets stay parsed; each play still starts with the same random
// seed and a fresh in-memory player store.
class LevelPlay {
  public:
    static constexpr double kResultCapSeconds = 8.0;

    // Loads the level; false with `error` when it cannot.
    bool Start(const std::string& name, const std::optional<std::filesystem::path>& assetsDir,
               std::string& error);
    // The level's pins by the name the driver's "hold" finds them, in
    // hierarchy order.
    const std::vector<std::string>& pinNames() const { return names_; }
    // The winning orders the level carries for its hint.
    std::vector<std::string> hintOrders() const;
    double SimSeconds() const { return static_cast<double>(frames_) / 60.0; }
    // Runs frames until a result popup shows or `cap` seconds have passed.
    void WaitForResult(double cap);
    PlayOutcome Result() const;
    // A judged story level: its referee (a LevelStoryCheckResult) decides.
    bool judged() const { return static_cast<bool>(story_); }
    // The level's authored totals count nothing to win (nodeTotalWin and
    // targetTotalWin both 0) and neither a campfire nor a story referee
    // decides it: a level left with totals never counted.
    bool CountsNothing() const;

    // A player's quick pace: each pull starts this long after the last one
    // did, whether the world has come to rest or not.
    static constexpr double kPlayerPaceSeconds = 0.3;

    // Plays `order` (pin indexes; a bad index ends the pulls) from a fresh
    // load: the player of OrderSearch. With `paceSeconds` above 0 the pulls
    // come that far apart instead of each waiting for the world to rest.
    static PlayOutcome PlayOrder(const std::string& name,
                                 const std::optional<std::filesystem::path>& assetsDir,
                                 const std::vector<int>& order, size_t& decidedAt, double& sim,
                                 double paceSeconds = 0.0);
    // Plays the pins named in `pinNames` in that order.
    static PlayOutcome PlayNamedOrder(const std::string& name,
                                      const std::optional<std::filesystem::path>& assetsDir,
                                      const std::vector<std::string>& pinNames, double* simSeconds);
    // The process's engine goes, with its scenes (when a check is done).
    static void ReleaseEngine();

  private:
    void Frame();
    void NoteStoryOutcome();
    LevelController* Level() const;
    LevelScreen* Screen() const;
    bool PopupShowing() const;
    bool Decided() const;
    bool RoomPieceCollected() const;
    bool AtRest() const;
    void WaitForRest(double minimum, double cap);
    void Pull(PinController& pin);

    HeadlessHarness* harness_ = nullptr;
    long frames_ = 0;
    std::vector<PinController*> pins_;  // in hierarchy order
    std::vector<std::string> names_;
    // Story levels show no popup and leave for the story once decided, so
    // their outcome is noted the frame it is known: a judged one's from its
    // referee, another's as a level decides.
    Handle<LevelStoryCheckResult> story_;
    bool storyLevel_ = false;
    std::optional<PlayOutcome> storyOutcome_;
};

}  // namespace ph
