// The daily check-in of the shipped home scene, claimed through its buttons
// at a fixed calendar date that the tests move. The shipped reward table
// pays 100 coins on day 1 and 150 on day 2; day 7 gives the daughter's hat 2.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/utilities/Utilities.h"
#include "home/HomeVisit.h"
#include "home/daily/DailyButton.h"
#include "home/daily/PopupDaily.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "platform/ui/TextLabel.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {
namespace {

using test::HomeVisit;

// Starts the harness on a fixed date, so that today does not depend on the machine's clock.
HarnessOptions OnDate(int year, int month, int day) {
    HarnessOptions options;
    options.date = CalendarDate{year, month, day};
    return options;
}

// Reads the stored flag itself, past the popup. Days count from zero here: day 0 is the tile that
// says "Day 1".
bool DayClaimed(int day) {
    return PreferenceStore::Current().GetInt(
               ("keynameDataDayClaimed" + std::to_string(day)).c_str(), 0) == 1;
}

// Plays one home visit that starts on 1 March 2026; tests move the date with
// Calendar::SetOverride, and the destructor removes it for the next test. A new player owns 300
// coins, which is why the expected sums start from there.
class PopupDailyTest : public ::testing::Test {
  protected:
    explicit PopupDailyTest(HarnessOptions options = OnDate(2026, 3, 1)) : visit(options) {}
    ~PopupDailyTest() override { Calendar::ClearOverride(); }

    // Can be called again in the same visit: home is loaded only when it is not the active scene,
    // so a second call meets the same popup and tiles. A failed ASSERT leaves this helper only,
    // not the test that called it.
    void Open() {
        if (SceneManager::Get().activeBuildIndex() != SceneType::home) {
            ASSERT_TRUE(visit.Open()) << visit.harness.log().Text();
        }
        ASSERT_TRUE(visit.Tap("ButtonDaily"));
        visit.harness.Advance(0.6f);
        ASSERT_TRUE(visit.Active("PopupDaily"));
    }
    // The claim button, then long enough for the coins and the hiding.
    void Claim() {
        ASSERT_TRUE(visit.Tap("ButtonClaim"));
        visit.harness.Advance(2.6f);
    }
    PopupDaily* popup() const { return visit.harness.Get<PopupDaily>("PopupDaily"); }
    // The slot is the place on the page, 0 to 6, and not the day: in the second week slot 0 says
    // "Day 8".
    DailyButton* Tile(int slot) const {
        return popup()->dailyButtons.at(static_cast<size_t>(slot)).get();
    }
    std::string DayText(int slot) const { return Tile(slot)->textDay->text; }
    bool IsToday(int slot) const { return Tile(slot)->goToDay->activeSelf(); }
    // Steps frame by frame, counting 1/60 second each, and asks once more after the last step so
    // that a condition met on the final frame still counts.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            visit.harness.Step(1);
        }
        return done();
    }

    HomeVisit visit;
};

TEST_F(PopupDailyTest, AFirstClaimPaysDayOneHidesTheBadgeAndAllowsNoSecondClaimToday) {
    ASSERT_TRUE(visit.Open());
    EXPECT_TRUE(visit.Active("RedNotiDaily"));
    Open();
    EXPECT_TRUE(IsToday(0)) << "Day 1 is today's tile";
    EXPECT_EQ(DayText(0), "Day 1");
    Claim();
    EXPECT_EQ(UserData::userActiveDay(), 1);
    EXPECT_EQ(UserData::coin(), 400);
    EXPECT_TRUE(DayClaimed(0));
    EXPECT_FALSE(visit.Active("RedNotiDaily"));
    EXPECT_FALSE(visit.Active("PopupDaily")) << "a coin day hides the popup two seconds on";
    Open();
    // With today claimed no tile is today's. The two direct calls below go past the buttons, to
    // show that the claim itself is refused and not just hidden.
    EXPECT_EQ(popup()->GetToDayButton(), nullptr);
    popup()->dailyButtons[1]->OnReward();  // tomorrow's tile, tapped
    popup()->ClaimToDay();
    EXPECT_EQ(UserData::userActiveDay(), 1) << "one claim per calendar day";
    EXPECT_TRUE(visit.Active("ButtonCloseDaily"));
}

// The number of claims picks the next tile, not the days gone by: fourteen days later it is still
// day 2.
TEST_F(PopupDailyTest, ClaimsOnDatesTwoWeeksApartGiveDaysOneAndTwo) {
    Open();
    Claim();
    Calendar::SetOverride(CalendarDate{2026, 3, 15});
    Open();
    EXPECT_TRUE(IsToday(1));
    Claim();
    EXPECT_EQ(UserData::userActiveDay(), 2);
    EXPECT_TRUE(DayClaimed(0));
    EXPECT_TRUE(DayClaimed(1));
    EXPECT_EQ(UserData::coin(), 300 + 100 + 150) << "no streak reset, no skipped number";
}

TEST_F(PopupDailyTest, TheFiveFoldClaimOfAHundredCoinDayPaysFiveHundred) {
    ASSERT_TRUE(visit.Open());
    // The five-fold claim is paid through an ad, so a reward has to be ready before the button is
    // tapped.
    ASSERT_TRUE(RunUntil([] { return VelmoBridge::instance()->IsRewardReady(); }, 30.0f));
    Open();
    ASSERT_TRUE(visit.Tap("ButtonClaimX5"));
    ASSERT_TRUE(RunUntil([] { return UserData::userActiveDay() == 1; }, 40.0f))
        << "the ad was earned";
    EXPECT_EQ(UserData::coin(), 300 + 500);
}

TEST_F(PopupDailyTest, ADateMovedBackToTheLastClaimClaimsNothing) {
    Calendar::SetOverride(CalendarDate{2026, 3, 8});
    Open();
    Claim();
    // Shows that the popup would offer a claim on the 9th, so the null after moving back to the
    // 8th is due to the date alone.
    Calendar::SetOverride(CalendarDate{2026, 3, 9});
    EXPECT_NE(popup()->GetToDayButton(), nullptr) << "the next day could claim";
    Calendar::SetOverride(CalendarDate{2026, 3, 8});
    Open();
    EXPECT_EQ(popup()->GetToDayButton(), nullptr);
    popup()->ClaimToDay();
    EXPECT_EQ(UserData::userActiveDay(), 1);
    EXPECT_EQ(UserData::coin(), 400);
}

TEST_F(PopupDailyTest, DaySevenGivesItsSkinRaisesTheWeekAndTheNextVisitShowsDaysEightToFourteen) {
    // Sets up a player with six days claimed, the last on 28 February 2026, the day before the
    // fixture's date. The date string has no leading zeros, hence "2026228".
    for (int day = 0; day < 6; ++day) {
        PreferenceStore::Current().SetInt(("keynameDataDayClaimed" + std::to_string(day)).c_str(),
                                          1);
    }
    UserData::userActiveDay(6);
    UserData::dateActive("2026228");
    Open();
    DailyButton* seventh = popup()->GetToDayButton();
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->day, 6);
    ASSERT_TRUE(seventh->HasSkinReward());
    EXPECT_FALSE(visit.Active("ButtonClaimX5")) << "a skin day has no five-fold claim";
    EXPECT_TRUE(Tile(6)->goSkinReward->activeSelf());
    // Copied before the claim, so the checks below still hold the reward as it was offered.
    const SkinItemData skin = *seventh->skinItemReward;
    Claim();
    EXPECT_EQ(UserData::userActiveWeek(), 1);
    EXPECT_EQ(UserData::coin(), 300) << "a skin day pays no coins";
    EXPECT_TRUE(skin.IsUnlocked());
    EXPECT_EQ(UserData::GetSelectedItem(skin.characterSkinType, static_cast<int>(skin.itemType)), 0)
        << "owned, not worn";
    EXPECT_TRUE(visit.Active("PopupNewSkin"));
    EXPECT_TRUE(visit.Active("PopupDaily")) << "a skin day leaves the popup open";
    EXPECT_EQ(DayText(0), "Day 1") << "this visit's tiles keep their page";

    // Closes the two popups left open, then leaves home and returns, since the tiles take up the
    // new week on the next visit.
    ASSERT_TRUE(visit.Tap("ButtonOk"));
    ASSERT_TRUE(visit.Tap("ButtonCloseDaily"));
    visit.harness.Advance(0.6f);
    ASSERT_TRUE(visit.PlayAndComeBack());
    Open();
    // One full week is behind the player, so slot 0 is day 7 + 0 + 1 = 8 and slot 6 is day 14.
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(DayText(slot), "Day " + std::to_string(slot + 8));
}

}  // namespace
}  // namespace ph
