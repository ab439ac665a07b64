// The difficulty curve's rule on small tables of figures: what it lets
// through and each way a list breaks it.
#include <gtest/gtest.h>

#include "level/checker/DifficultyCurve.h"

namespace ph {
namespace {

std::vector<DifficultyCurve::Level> List(const std::vector<double>& figures) {
    std::vector<DifficultyCurve::Level> list;
    for (size_t i = 0; i < figures.size(); ++i)
        list.push_back({"level_" + std::to_string(i + 1), figures[i]});
    return list;
}

// Sixteen levels rising slowly, with a dip after level 5.
const std::vector<double> kRising = {2, 4, 5, 6, 8, 3, 6, 8, 9, 10, 11, 12, 12, 13, 14, 15};

TEST(DifficultyCurve, ARisingListWithAShortDipHolds) {
    EXPECT_TRUE(DifficultyCurve::Breaks(List(kRising), List({12, 14})).empty());
}

TEST(DifficultyCurve, EachBreakIsNamed) {
    struct Case {
        std::vector<double> list;
        std::vector<double> pool;
        const char* finds;
    };
    std::vector<double> falling(kRising.rbegin(), kRising.rend());
    std::vector<double> longDip = kRising;
    for (size_t i = 5; i < 10; ++i) longDip[i] = 1;
    std::vector<double> easyLate = kRising;
    easyLate[15] = 11;
    for (const Case& c :
         {Case{falling, {}, "does not get harder"}, Case{longDip, {}, "levels 6-10 average 1.0"},
          Case{easyLate, {}, "level 16 level_16 (11.0) is easier than level 12"},
          Case{kRising, {12, 3}, "pool level level_2 (3.0)"}}) {
        std::vector<std::string> breaks = DifficultyCurve::Breaks(List(c.list), List(c.pool));
        std::string all;
        for (const auto& b : breaks) all += b + "\n";
        EXPECT_NE(all.find(c.finds), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace ph
