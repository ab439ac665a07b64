#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/Random.h"

namespace ph {

class SceneObject;
class SkeletonPlayback;

// Small shared helpers of the game. Static only; the one state is the
// pickup feedback the level registers.
class Utilities {
  public:
    Utilities() = delete;

    // Today's date (ph::Calendar, so `--date` fixes it) as the day string: the
    // decimal year, month and day without separators or leading zeros
    // (7 March 2026 gives "202637"). Callers only compare day strings for
    // equality; they are never parsed.
    static std::string GetTodayString();

    // Shuffles `list` in place with ph::Random (so `--seed` repeats it) and
    // returns it: for each position i, swap it with a position picked
    // uniformly from i to the end.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = Random::Range(i, count);
            using std::swap;  // also swaps the proxies of std::vector<bool>
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // Plays `animationName` on track 0 of `animation` (looping when `isLoop`)
    // and has `onComplete` run on its completion. The tracks are cleared
    // first when `isClearTracks` is set or the name contains "mother_throw"
    // or "kidnap". The completion listener is never removed: every listener
    // a call leaves on a skeleton runs whenever any animation on it completes
    // (for a looping one, at the end of every loop), so callers guard their
    // callbacks themselves. An empty `onComplete` adds no listener. An
    // animation the skeleton does not have is a warning and changes nothing.
    static void StartAnimation(SkeletonPlayback* animation, const std::string& animationName,
                               bool isLoop, bool isClearTracks, std::function<void()> onComplete);

    // A coin is a piece whose sprite, or its first child's sprite, is
    // "Common_Coin". An object without a sprite renderer is never a coin.
    static bool IsCoin(const SceneObject* object);
    // The sound and effect of a piece taken in: the level's item sound for
    // anything but a coin; for a coin the coin sound and a coin effect that
    // flies from the piece to the coin counter over 1 s. `isMute` silences
    // the sound only (the haptic tick and the throttle stay).
    // The sound and effect belong to the level, which registers them once
    // at start-up (LevelPickupFeedback); without one this does nothing.
    static void CheckCoinFx(const SceneObject* object, bool isMute);

    // What answers a piece taken in: the piece, whether it is a coin, and isMute.
    using PickupFeedback = std::function<void(const SceneObject*, bool, bool)>;
    static void SetPickupFeedback(PickupFeedback feedback);

  private:
    static PickupFeedback& Feedback();
};

}  // namespace ph
