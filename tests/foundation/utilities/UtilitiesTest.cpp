/*
 * Checks the date string and the shuffle in Utilities. Both depend on process-wide state, the
 * calendar's override and the random seed, so the tests set it first and the fixture resets it
 * afterwards. The shuffle has to reorder the list in place, repeat for the same seed and favour no
 * order.
 */
#include "foundation/utilities/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "platform/time/Calendar.h"
#include "platform/time/Random.h"

namespace ph {
namespace {

class UtilitiesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Calendar::ClearOverride();
        Random::Seed(5489u);
    }
};

TEST_F(UtilitiesTest, DayStringJoinsTheDateWithoutLeadingZeros) {
    const std::pair<CalendarDate, const char*> cases[] = {
        {{2027, 1, 5}, "202715"},
        {{2026, 12, 15}, "20261215"},
        {{2026, 3, 7}, "202637"},
        {{2026, 10, 1}, "2026101"},
    };
    for (const auto& [date, expected] : cases) {
        Calendar::SetOverride(date);
        EXPECT_EQ(Utilities::GetTodayString(), expected);
    }
}

TEST_F(UtilitiesTest, ShuffleKeepsEveryElementAndReturnsTheSameList) {
    Random::Seed(42);
    std::vector<std::string> list;
    // Names repeat on purpose: "level_0" to "level_15" occur three times and "level_16" twice, so
    // a lost or doubled duplicate shows up too.
    for (int i = 0; i < 50; ++i) list.push_back("level_" + std::to_string(i % 17));
    std::vector<std::string> original = list;

    std::vector<std::string>& result = Utilities::Shuffle(list);
    EXPECT_EQ(&result, &list);
    EXPECT_NE(list, original);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin(), original.end()));

    std::vector<int> empty;
    EXPECT_TRUE(Utilities::Shuffle(empty).empty());
    std::vector<int> one = {7};
    EXPECT_EQ(Utilities::Shuffle(one), std::vector<int>{7});
}

TEST_F(UtilitiesTest, ShuffleRepeatsForTheSameSeed) {
    std::vector<int> first(20), second(20);
    std::iota(first.begin(), first.end(), 0);
    std::iota(second.begin(), second.end(), 0);
    Random::Seed(7);
    Utilities::Shuffle(first);
    // Without the second seeding the generator would carry on from the first shuffle and give
    // another order.
    Random::Seed(7);
    Utilities::Shuffle(second);
    EXPECT_EQ(first, second);
}

// Picking j from i to the end makes every order equally likely. Picking it
// from the whole list, or from i + 1 on, does not (the latter never leaves
// the list as it was).
TEST_F(UtilitiesTest, ShuffleGivesEveryOrderTheSameChance) {
    Random::Seed(1);
    const int rounds = 60000;
    std::map<std::vector<int>, int> seen;
    for (int n = 0; n < rounds; ++n) {
        std::vector<int> list = {0, 1, 2};
        ++seen[Utilities::Shuffle(list)];
    }
    // Three elements have 3! = 6 orders. An order that never came up has no entry, so the loop
    // below could not notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // About 10000 of the 60000 rounds are expected for each order, give or take 600.
        EXPECT_NEAR(static_cast<double>(count) / rounds, 1.0 / 6.0, 0.01)
            << order[0] << order[1] << order[2];
    }
}

}  // namespace
}  // namespace ph
