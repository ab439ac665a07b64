#pragma once

#include <string>
#include <vector>

namespace ph {

// The rule that the difficulty figures of the shipped levels follow
// (docs/levels.md):
//   1. along the hand-ordered list the figure rises on the whole: the
//      least-squares line through (level number, figure) climbs;
//   2. a dip stays short: no run of five levels (1-5, 6-10, ...; the last run
//      may be shorter) averages below `kRunDip` times the run before it;
//   3. from list level 16 on, and in the pool, no level is easier than list
//      level 12.
class DifficultyCurve {
  public:
    DifficultyCurve() = delete;

    static constexpr int kRunLength = 5;
    static constexpr double kRunDip = 0.6;
    static constexpr int kBarLevel = 12;          // the level whose figure is the bar
    static constexpr int kFirstBarredLevel = 16;  // from here on (and the pool)

    struct Level {
        std::string name;
        double difficulty = 0.0;
    };

    // What breaks the rule, one line each; empty when the curve holds.
    static std::vector<std::string> Breaks(const std::vector<Level>& list,
                                           const std::vector<Level>& pool);
};

}  // namespace ph
