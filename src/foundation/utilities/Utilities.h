#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/time/Random.h"

namespace ph {

// Small shared helpers of the game. Static only; no state.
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
};

}  // namespace ph
