#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"

namespace ph {
namespace {

using test::LevelPlay;

// In "counting" ten balls tagged "Counted" count (8 of them must arrive) and
// two tagged "Other" do not; all hang in the air over a gate at y = -4 until
// the test drops them into the gate or under the level (y = -11).
constexpr float kGateY = -4.0f;
constexpr float kOutY = -11.0f;

std::string Counted(int i) {
    return "Counted" + std::to_string(i);
}
float XOf(int i) {
    return -4.5f + static_cast<float>(i);
}

class CountingLevel : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(play.Load("counting")) << play.harness.log().Text(); }
    void Arrive(int i) { play.Place(Counted(i), XOf(i), kGateY); }
    void FallOut(int i) { play.Place(Counted(i), XOf(i), kOutY); }

    LevelPlay play;
};

TEST_F(CountingLevel, OnlyCountingArrivalsMakeProgressAndTheWinComesASecondAfterTheLast) {
    LevelController* level = play.level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->nodeInitTotal, 12);  // the two that do not count register too
    EXPECT_EQ(level->nodeTotal, 12);

    for (int i = 0; i < 7; ++i) Arrive(i);
    play.Place("Other0", -1.0f, kGateY);
    play.Place("Other1", 1.0f, kGateY);
    play.harness.Advance(2.5f);
    // Slack is 12 - 8 = 4; seven counting arrivals leave 5 and the other two
    // move nothing.
    EXPECT_EQ(level->nodeTotal, 5);
    EXPECT_EQ(UserData::level(), 1);

    Arrive(7);
    play.harness.Advance(0.9f);
    EXPECT_EQ(UserData::level(), 1) << "decided before the second had passed";
    play.harness.Advance(0.2f);
    EXPECT_EQ(UserData::level(), 2) << "a win advances the level at once";
    EXPECT_FALSE(play.WinShown());
    play.harness.Advance(1.0f);
    EXPECT_TRUE(play.WinShown());
}

TEST_F(CountingLevel, ArrivalsHalfASecondApartDecideOnceASecondAfterTheLast) {
    for (int i = 0; i < 7; ++i) Arrive(i);
    play.harness.Advance(2.0f);
    Arrive(7);  // enough on its own ...
    play.harness.Advance(0.5f);
    Arrive(8);  // ... but this one re-arms the test
    play.harness.Advance(0.7f);
    EXPECT_EQ(UserData::level(), 1);
    play.harness.Advance(0.45f);
    EXPECT_EQ(UserData::level(), 2);
}

TEST_F(CountingLevel, LosingTheSpareNumberIsPlayableOneMoreLosesASecondLater) {
    LevelController* level = play.level();
    FallOut(0);
    FallOut(1);
    play.harness.Advance(2.0f);
    EXPECT_EQ(level->nodeLostTotal, 2);
    EXPECT_FALSE(play.LoseShown()) << "10 - 8 = 2 may be lost";
    // The node that fell out is gone; its holder stays, emptied.
    SceneObject* holder = play.Find(Counted(0));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->FindChild("Node"), nullptr);

    FallOut(2);
    play.harness.Advance(0.9f);
    EXPECT_FALSE(play.LoseShown());
    play.harness.Advance(0.2f);
    EXPECT_TRUE(play.LoseShown());
    EXPECT_FALSE(play.WinShown());
    EXPECT_EQ(UserData::level(), 1);
}

TEST_F(CountingLevel, LossesWhileTheWinPopupShowsAreNotCounted) {
    LevelController* level = play.level();
    for (int i = 0; i < 8; ++i) Arrive(i);
    play.harness.Advance(2.2f);
    ASSERT_TRUE(play.WinShown());
    // Arrived balls can still be lost, and the two left over too: none counts now.
    for (int i : {0, 1, 2, 8, 9}) FallOut(i);
    play.harness.Advance(2.0f);
    EXPECT_EQ(level->nodeLostTotal, 0);
    EXPECT_FALSE(play.LoseShown());
}

TEST_F(CountingLevel, CoinAndItemSoundsAreThrottledEvenWhenMuted) {
    LevelController* level = play.level();
    for (int i = 0; i < 3; ++i) level->PlaySoundCoin(false);
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/coin"), 1);
    play.harness.Advance(0.1f);
    level->PlaySoundCoin(true);  // muted: silent, but it starts a new lock-out
    level->PlaySoundCoin(false);
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/coin"), 1);
    play.harness.Advance(0.1f);
    level->PlaySoundItem(false);
    level->PlaySoundItem(false);
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/coin"), 1);
    EXPECT_EQ(LevelPlay::Heard("sounds/sfx/item"), 1);
}

TEST(LevelStart, MusicByLevelNumberAndMilestonesOncePerInstall) {
    LevelPlay play;
    UserData::lastLevelEventLogged(10);
    const struct {
        int level;
        int earlyMusicStarts;  // "levels", restarted on every early level
        int lateMusicStarts;   // "late_levels", left running from one late level to the next
        bool milestone;
    } cases[] = {
        {18, 1, 0, true},   // first start of a milestone level past the last one logged
        {18, 1, 0, false},  // started again: only "play_level"
        {25, 1, 0, true},  {26, 0, 1, false}, {27, 0, 0, false},
    };
    for (const auto& c : cases) {
        play.harness.log().Clear();
        ASSERT_TRUE(play.Load("counting", c.level));
        const std::string at = "level " + std::to_string(c.level);
        EXPECT_EQ(LevelPlay::Heard("sounds/music/levels", AudioEvent::Kind::Play),
                  c.earlyMusicStarts)
            << at;
        EXPECT_EQ(LevelPlay::Heard("sounds/music/late_levels", AudioEvent::Kind::Play),
                  c.lateMusicStarts)
            << at;
        EXPECT_TRUE(play.harness.log().Contains(
            LogLevel::Info, "eventname: play_level\nlevel: " + std::to_string(c.level)))
            << at << "\n"
            << play.harness.log().Text();
        const std::string milestone = "eventname: play_level_" + std::to_string(c.level);
        EXPECT_EQ(play.harness.log().Contains(LogLevel::Info, milestone), c.milestone) << at;
    }
    EXPECT_EQ(UserData::lastLevelEventLogged(), 25);
}

}  // namespace
}  // namespace ph
