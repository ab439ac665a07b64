/*
 * Puts the difficulty figures through three tests in turn and collects a message for each breach,
 * without stopping at the first. A list too short for a test skips it: the slope needs two levels
 * and the bar needs the bar level itself.
 */
#include "level/checker/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>

namespace ph {
namespace {

std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

std::vector<std::string> DifficultyCurve::Breaks(const std::vector<Level>& list,
                                                 const std::vector<Level>& pool) {
    std::vector<std::string> breaks;
    if (list.size() >= 2) {
        double n = static_cast<double>(list.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const double x = static_cast<double>(i + 1);
            sx += x;
            sy += list[i].difficulty;
            sxx += x * x;
            sxy += x * list[i].difficulty;
        }
        // Figures 1, 2, 4 give n = 3, sx = 6, sy = 7, sxx = 14, sxy = 17, so the slope is (51 -
        // 42) / (42 - 36) = 1.5. With a single level the divisor would be zero, hence the size
        // check above.
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        if (slope <= 0.0) {
            breaks.push_back("the list does not get harder on the whole (slope " + Figure(slope) +
                             " a level)");
        }
    }
    double previousMean = -1.0;
    for (size_t start = 0; start < list.size(); start += kRunLength) {
        const size_t end = std::min(list.size(), start + kRunLength);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) sum += list[i].difficulty;
        const double mean = sum / static_cast<double>(end - start);
        // After a run averaging 10, an average of 5.9 is reported and 6.1 is not. The negative
        // starting value keeps the first run from being compared.
        if (previousMean >= 0.0 && mean < kRunDip * previousMean) {
            breaks.push_back("levels " + std::to_string(start + 1) + "-" + std::to_string(end) +
                             " average " + Figure(mean) + ", far below the " +
                             Figure(previousMean) + " of the run before");
        }
        previousMean = mean;
    }
    // Without the bar level there is nothing to compare with, so the pool goes unchecked as well.
    if (list.size() < static_cast<size_t>(kBarLevel)) return breaks;
    const Level& bar = list[kBarLevel - 1];
    auto check = [&](const Level& level, const std::string& where) {
        // A figure equal to the bar passes.
        if (level.difficulty < bar.difficulty) {
            breaks.push_back(where + " " + level.name + " (" + Figure(level.difficulty) +
                             ") is easier than level " + std::to_string(kBarLevel) + " " +
                             bar.name + " (" + Figure(bar.difficulty) + ")");
        }
    };
    for (size_t i = kFirstBarredLevel - 1; i < list.size(); ++i) {
        check(list[i], "level " + std::to_string(i + 1));
    }
    for (const Level& level : pool) check(level, "pool level");
    return breaks;
}

}  // namespace ph
