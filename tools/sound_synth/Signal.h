#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Mono samples at the game's sound rate, nominally in -1..1.
using Signal = std::vector<float>;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline long Samples(double seconds) {
    return std::lround(seconds * kRate);
}
inline double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
// A fade that starts and ends a sound at silence, so it never clicks.
inline float Ramp(double t, double attack) {
    return t >= attack ? 1.0f : static_cast<float>(t / attack);
}

// Deterministic white noise (xorshift32): the same file every time the tool runs.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }
    float Uniform() { return 0.5f * (Next() + 1.0f); }  // 0..1

  private:
    std::uint32_t state_;
};
