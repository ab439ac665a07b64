/*
 * Serves each draw from one shared engine, so any extra draw shifts the numbers that follow it.
 */
#include "platform/time/Random.h"

namespace ph {
namespace {
struct RandomState {
    std::uint64_t seed = 5489u;
    std::mt19937_64 engine{5489u};
};
RandomState& State() {
    static RandomState state;
    return state;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() {
    return State().seed;
}

float Random::Range(float min, float max) {
    // The negated test sends a NaN bound here too.
    if (!(max > min)) return min;
    std::uniform_real_distribution<double> dist(min, max);
    double v = dist(State().engine);
    // The distribution excludes max, but rounding the double to float can still give it.
    return static_cast<float>(v);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(State().engine);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

std::mt19937_64& Random::Engine() {
    return State().engine;
}

}  // namespace ph
