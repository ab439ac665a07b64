#pragma once

#include <string>
#include <vector>

#include "level/checker/LevelChecker.h"

namespace ph {

// Prints the level checker's findings to stdout: one JSON document
// (--json), or a line per level and a closing summary.
class LevelCheckReport {
  public:
    LevelCheckReport() = delete;

    // `rate` is simulated seconds per wall second over the whole check;
    // with `curve`, `curveBreaks` lists what breaks the difficulty curve.
    static void PrintJson(const std::vector<LevelCheckResult>& results, double rate, bool curve,
                          const std::vector<std::string>& curveBreaks);
    static void PrintText(const std::vector<LevelCheckResult>& results, bool failed, double rate,
                          bool curve, const std::vector<std::string>& curveBreaks);
};

}  // namespace ph
