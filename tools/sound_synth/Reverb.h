#pragma once

#include <cstddef>
#include <vector>

// A small room: parallel damped combs into series all-passes (the classic
// Schroeder-Moorer layout), mono. `size` 0..1 sets the tail, `damping` 0..1
// how fast the highs die, `wet` how much of the room is heard.
class Reverb {
  public:
    Reverb(float size, float damping, float wet);
    float Process(float x);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damping_;
    float wet_;
};
