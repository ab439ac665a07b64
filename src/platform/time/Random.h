#pragma once

#include <cstdint>
#include <random>

namespace ph {

// The game's one random source. Headless runs seed it (`--seed N`) so a run
// can be repeated exactly; the window seeds it from the clock.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Uniform in [min, max] (both inclusive, as the game's bursts and delays expect).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    static float Value();  // uniform in [0, 1]
    static std::mt19937_64& Engine();
};

}  // namespace ph
