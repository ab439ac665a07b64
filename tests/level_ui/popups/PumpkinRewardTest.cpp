// The pumpkins a won level pays while the seasonal event is on, and only then.

#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "home/HalloweenSwitch.h"
#include "level/state/LevelPlayKit.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

struct PumpkinCase {
    bool eventOn;
    int pumpkinsAfter;
    bool badge;
};

// Names the failing case in words; without this overload gtest would print the parameter's raw
// bytes.
void PrintTo(const PumpkinCase& c, std::ostream* os) {
    *os << "event " << (c.eventOn ? "on" : "off") << ": " << c.pumpkinsAfter
        << " pumpkins after, badge " << (c.badge ? "shown" : "hidden");
}

class PumpkinReward : public ::testing::TestWithParam<PumpkinCase> {};

TEST_P(PumpkinReward, AWinPaysThreePumpkinsExactlyWhileTheEventIsOn) {
    const PumpkinCase c = GetParam();
    test::LevelPlay play;
    test::HalloweenSwitch event(c.eventOn);
    ASSERT_TRUE(event.valid());
    // A non-zero start tells the two outcomes apart: 5 + 3 = 8 with the event on, and an untouched
    // 5 with it off.
    UserData::pumbkin(5);
    ASSERT_TRUE(play.Load("counting", 2)) << play.harness.log().Text();
    // Eight pieces in a row, one unit apart from x = -4.5 to 2.5, are enough to win the level.
    for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
    play.harness.Advance(2.3f);
    ASSERT_TRUE(play.WinShown());
    EXPECT_EQ(UserData::pumbkin(), c.pumpkinsAfter);
    // The badge must exist in both cases: with the event off it is expected to be inactive, not
    // missing.
    SceneObject* badge = play.Find("PumpkinReward");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->activeInHierarchy(), c.badge);
}

INSTANTIATE_TEST_SUITE_P(Event, PumpkinReward,
                         ::testing::Values(PumpkinCase{true, 8, true},
                                           PumpkinCase{false, 5, false}),
                         [](const auto& p) { return p.param.eventOn ? "On" : "Off"; });

}  // namespace
}  // namespace ph
