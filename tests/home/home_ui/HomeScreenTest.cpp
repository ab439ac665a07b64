// The shipped home screen through the real frame loop: its texts, the rating
// prompt's conditions, the entries' locks and badges, the skin popup asked
// for by the skin feature, the characters' animations and the quit report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/progress/UserData.h"
#include "foundation/utilities/Utilities.h"
#include "home/HomeVisit.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/home_ui/ShowMapWithDelay.h"
#include "level_ui/popups/PopupUnlockFeature.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonImage.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "platform/ui/TextLabel.h"
#include "story/EnumPopupType.h"

namespace ph {
namespace {

using test::HomeVisit;

// A missing label gives back a marker with its name instead of a null dereference, so the caller's
// comparison fails with a message that says which label was not found.
std::string Text(const HomeVisit& visit, const std::string& name) {
    const TextLabel* label = visit.harness.Get<TextLabel>(name);
    return label ? label->text : "<no label " + name + ">";
}

// The values are stored after the visit is created and before Open, so the screen is built from
// them. The same order holds in the other tests of the home screen.
TEST(HomeScreen, ShowsTheBalanceAndTheLevelToPlayNext) {
    HomeVisit visit;
    UserData::coin(1234);
    UserData::level(12);
    ASSERT_TRUE(visit.Open()) << visit.harness.log().Text();
    EXPECT_EQ(Text(visit, "TextCoin"), "1234");
    EXPECT_EQ(Text(visit, "CanvasHome/HomeUI/TextLevel"), "LEVEL 12");
    EXPECT_EQ(HomeUIManager::level, 12);
    EXPECT_TRUE(visit.Active("EntryHalloween"))
        << "the event is on until the remote switch says otherwise";
    EXPECT_FALSE(visit.harness.log().Contains(LogLevel::Error, ""));
}

// The rating prompt opens on a later home visit of the process only when
// every condition holds, and at most once.
TEST(HomeScreen, TheRatingPromptOpensOnlyWhenEveryConditionHolds) {
    // Each row that expects no prompt breaks a single condition and keeps the others. Level 11 is
    // one below the lowest level that prompts, and 9998 is one below the finished step 9999. The
    // row at step 14 has a high enough level, so the unfinished tutorial alone holds the prompt
    // back.
    struct Case {
        const char* what;
        int level;
        int tutorialStep;
        bool submitted;
        bool shown;
    } cases[] = {
        {"level 12, tutorial done, never rated", 12, 9999, false, true},
        {"level 30", 30, 9999, false, true},
        {"level 11", 11, 9999, false, false},
        {"tutorial not finished", 12, 9998, false, false},
        {"tutorial at 14", 14, 14, false, false},
        {"already rated", 12, 9999, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // popupRateShowed is a static of HomeUIManager, and the first row leaves it set. The
        // second row still expects a prompt, so the table relies on a new HomeVisit starting like
        // a new process.
        HomeVisit visit;
        UserData::level(c.level);
        UserData::tutorialStep(c.tutorialStep);
        UserData::isUserRateSubmitted(c.submitted);
        ASSERT_TRUE(visit.Open());
        EXPECT_FALSE(visit.Active("PopupRate")) << "never on the first home visit after launch";

        // This is the second home visit of the same process, the earliest one on which the prompt
        // may open.
        ASSERT_TRUE(visit.PlayAndComeBack()) << visit.harness.log().Text();
        EXPECT_EQ(visit.Active("PopupRate"), c.shown);
        EXPECT_EQ(HomeUIManager::popupRateShowed, c.shown);
        // Rows without a prompt end here, as there is no popup to close.
        if (!c.shown) continue;

        ASSERT_TRUE(visit.Tap("ButtonCloseRate"));
        visit.harness.Advance(0.5f);
        EXPECT_FALSE(visit.Active("PopupRate"));
        // Closing does not count as rating, so level, tutorial and submission still meet their
        // conditions on this third visit. What holds the prompt back now is popupRateShowed.
        ASSERT_TRUE(visit.PlayAndComeBack());
        EXPECT_FALSE(visit.Active("PopupRate")) << "once per process";
    }
}

TEST(HomeScreen, LocksAndBadgesFollowTheFeaturesAndTheirFlags) {
    // A dot needs both the unlocked feature and its news flag. In the last row both flags are set
    // but the skin feature is locked, so the room's dot shows and the skin's does not.
    struct Case {
        const char* what;
        bool roomUnlocked, notiRoom, skinUnlocked, notiSkin;
        bool roomDot, skinDot;
    } cases[] = {
        {"locked features hide their badges", false, true, false, true, false, false},
        {"unlocked with news", true, true, true, true, true, true},
        {"unlocked, nothing new", true, false, true, false, false, false},
        {"only the room", true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeVisit visit;
        UserData::isUnlockedRoomFeature(c.roomUnlocked);
        UserData::isShowNotiRoom(c.notiRoom);
        UserData::isUnlockedSkinFeature(c.skinUnlocked);
        UserData::isShowNotiSkin(c.notiSkin);
        ASSERT_TRUE(visit.Open());
        EXPECT_EQ(visit.Active("LockRoom"), !c.roomUnlocked);
        EXPECT_EQ(visit.Active("LockSkin"), !c.skinUnlocked);
        EXPECT_EQ(visit.Active("RedNotiRoom"), c.roomDot);
        EXPECT_EQ(visit.Active("RedNotiSkin"), c.skinDot);
    }
}

TEST(HomeScreen, ALockedEntryOpensNothingAndAnOpenedOneClearsItsBadge) {
    HomeVisit visit;
    UserData::isShowNotiSkin(true);
    UserData::isShowNotiRoom(true);
    ASSERT_TRUE(visit.Open());
    // The results of these two taps are not asserted. What counts is that nothing opens, whether
    // or not a locked entry takes the tap.
    visit.Tap("EntrySkin/ButtonSkin");
    visit.Tap("EntryRoom/ButtonRoom");
    // Half a second gives a popup that did start to open the time to be seen by the checks below.
    visit.harness.Advance(0.5f);
    EXPECT_FALSE(visit.Active("PopupSkin"));
    EXPECT_FALSE(visit.Active("RoomPanel"));

    // Everything the second half needs is stored again after this visit is created, so it leans on
    // no flag left over from the first half.
    HomeVisit unlocked;
    UserData::isUnlockedSkinFeature(true);
    UserData::isUnlockedRoomFeature(true);
    UserData::isShowNotiSkin(true);
    UserData::isShowNotiRoom(true);
    ASSERT_TRUE(unlocked.Open());
    ASSERT_TRUE(unlocked.Active("RedNotiSkin"));
    ASSERT_TRUE(unlocked.Tap("ButtonSkin"));
    unlocked.harness.Advance(0.5f);
    EXPECT_TRUE(unlocked.Active("PopupSkin"));
    EXPECT_FALSE(unlocked.Active("RedNotiSkin"));
    // The stored flag has to go together with the dot on screen. The dot is derived from the flag
    // when home opens, so a flag left set would bring the badge back on the next visit.
    EXPECT_FALSE(UserData::isShowNotiSkin());
    ASSERT_TRUE(unlocked.Tap("ButtonCloseSkin"));
    unlocked.harness.Advance(0.5f);

    ASSERT_TRUE(unlocked.Tap("ButtonRoom"));
    // No time is advanced between the tap and this check. The panel replaces the home interface at
    // once, unlike the popups above, which are given half a second.
    EXPECT_TRUE(unlocked.Active("RoomPanel"));
    EXPECT_FALSE(unlocked.Active("HomeUI")) << "the home interface steps aside for the panel";
    EXPECT_FALSE(UserData::isShowNotiRoom());
    ASSERT_TRUE(unlocked.Tap("ButtonBackRoom"));
    EXPECT_TRUE(unlocked.Active("HomeUI"));
    EXPECT_FALSE(unlocked.Active("RedNotiRoom"));

    // The balance is stored after home has opened, so finding 27 in the label shows that the event
    // popup takes the value when it opens and not when the scene loads.
    UserData::pumbkin(27);
    ASSERT_TRUE(unlocked.Tap("ButtonHalloween"));
    EXPECT_TRUE(unlocked.Active("PopupHalloween"));
    EXPECT_EQ(Text(unlocked, "TextPumpkin"), "Pumpkins: 27");
    EXPECT_TRUE(
        unlocked.harness.log().Contains(LogLevel::Info, "eventname: halloween_screen_view"));
}

TEST(HomeScreen, TheDailyBadgeShowsWhileADayCanBeClaimedToday) {
    // The date is fixed so that "today" is known and can be moved on by exactly one day further
    // down.
    HarnessOptions options;
    options.date = CalendarDate{2026, 3, 7};
    {
        HomeVisit visit(options);
        ASSERT_TRUE(visit.Open());
        EXPECT_TRUE(visit.Active("RedNotiDaily")) << "a fresh install can claim day 1";
        // Day 1 claimed today, as the check-in records it.
        PreferenceStore::Current().SetInt("keynameDataDayClaimed0", 1);
        // The day counter and the date are stored along with the claim. The date is what later
        // tells a claim made today from one made on an earlier day.
        UserData::userActiveDay(1);
        UserData::dateActive(Utilities::GetTodayString());
        ASSERT_TRUE(visit.PlayAndComeBack());
        EXPECT_FALSE(visit.Active("RedNotiDaily"));
        // Moving the calendar is the sole change between this visit and the one before it, so the
        // badge's return depends on today differing from the stored dateActive.
        Calendar::SetOverride(CalendarDate{2026, 3, 8});
        ASSERT_TRUE(visit.PlayAndComeBack());
        EXPECT_TRUE(visit.Active("RedNotiDaily")) << "a new calendar day";
    }
    {
        // A later page: days 8 to 14, all claimed up to day 13 on another date.
        HomeVisit visit(options);
        // The week counts from 0 and a page holds seven days, so week 1 starts at index 1 * 7 = 7,
        // which is day 8.
        UserData::userActiveWeek(1);
        // The keys count from 0 as well: day 1 is stored under 0, so indexes 0 to 13 mark days 1
        // to 14 as claimed. That covers the whole second page.
        for (int day = 0; day < 14; ++day) {
            PreferenceStore::Current().SetInt(
                ("keynameDataDayClaimed" + std::to_string(day)).c_str(), 1);
        }
        // The stored date is not today, so the date alone would allow a claim. The badge stays
        // away because the page has no unclaimed day left.
        UserData::dateActive("202636");
        ASSERT_TRUE(visit.Open());
        EXPECT_FALSE(visit.Active("RedNotiDaily")) << "every day of the shown page is claimed";
    }
}

TEST(HomeScreen, AcceptingTheSkinFeatureOpensTheSkinPopupOnThatVisitOnly) {
    HomeVisit visit;
    UserData::level(9);
    UserData::isShowNotiSkin(true);
    // The visit starts in the play scene instead of home, because the request for the skin popup
    // is made there and has to survive the scene change.
    ASSERT_TRUE(visit.harness.LoadScene(SceneType::play));
    visit.harness.Advance(1.2f);
    PopupUnlockFeature* feature = visit.harness.Get<PopupUnlockFeature>("PopupUnlockFeature");
    ASSERT_NE(feature, nullptr);
    // The type is set before the popup is activated, so anything it reads on becoming active
    // already sees the skin feature.
    feature->popupType = EnumPopupType::skin;
    feature->object()->SetActive(true);
    visit.harness.Advance(1.0f);
    ASSERT_TRUE(visit.Tap("ButtonGo"));
    visit.harness.Advance(1.2f);
    ASSERT_EQ(visit.Scene(), SceneType::home);
    EXPECT_TRUE(visit.Active("PopupSkin"));
    // The test does not set isUnlockedSkinFeature itself, so an open lock shows that accepting the
    // feature stored the unlock.
    EXPECT_FALSE(visit.Active("LockSkin"));
    EXPECT_FALSE(visit.Active("RedNotiSkin")) << "the opened popup clears the badge";
    // The request is a static flag that outlives the scene, so home must clear it once it is used.
    // Left set, it would open the popup again on the next visit, which the end of this test rules
    // out.
    EXPECT_FALSE(HomeUIManager::showPopupSkinOnStarted);

    ASSERT_TRUE(visit.Tap("ButtonCloseSkin"));
    visit.harness.Advance(0.5f);
    ASSERT_TRUE(visit.PlayAndComeBack());
    EXPECT_FALSE(visit.Active("PopupSkin"));
}

// Checks the authored data that the next test depends on, which needs a set of either kind to work
// with. An empty daughter animation is the mark of a set without her. The lower bounds leave room
// for further sets.
TEST(HomeScreen, TheSceneAuthorsAnimationSetsWithAndWithoutTheDaughter) {
    HomeVisit visit;
    ASSERT_TRUE(visit.harness.LoadScene(SceneType::home));
    const std::vector<SkeAnimationHomeConfig>& sets = visit.home()->listCharacterAnimations;
    ASSERT_GE(sets.size(), 3u);
    int withoutDaughter = 0;
    for (const SkeAnimationHomeConfig& set : sets) {
        EXPECT_FALSE(set.motherAnimation.empty());
        if (set.daugtherAnimation.empty()) ++withoutDaughter;
    }
    EXPECT_GE(withoutDaughter, 1);
}

// Body and legs of each character play the same animation in every frame,
// the play animations come now and then, and a set without the daughter
// hides her.
TEST(HomeScreen, TheCharactersIdleAndPlayWithBodyAndLegsInStep) {
    for (bool withDaughter : {true, false}) {
        SCOPED_TRACE(withDaughter ? "a set with the daughter" : "a set without her");
        HomeVisit visit;
        ASSERT_TRUE(visit.harness.LoadScene(SceneType::home));
        HomeUIManager* home = visit.home();
        std::vector<SkeAnimationHomeConfig> sets;
        for (const SkeAnimationHomeConfig& set : home->listCharacterAnimations) {
            // The comparison picks the kind of set wanted by this round. With withDaughter true
            // the name must not be empty (false != true), and with it false the name must be empty
            // (true != false). The mother needs a play animation in both cases, since her plays
            // are counted below.
            if (set.daugtherAnimation.empty() != withDaughter && !set.motherPlay.empty()) {
                sets.push_back(set);
            }
        }
        ASSERT_FALSE(sets.empty());
        // With a single set left in the list, a random choice has one possible result. The names
        // compared below therefore stay the same for the whole run. This is done before the test
        // steps its first frame.
        home->listCharacterAnimations = {sets.front()};
        const SkeAnimationHomeConfig set = sets.front();

        int motherPlays = 0;
        int daughterPlays = 0;
        std::string lastMother;
        std::string lastDaughter;
        // 60 * 60 = 3600 frames are one minute at 60 frames a second. Stepping one frame at a time
        // catches a body and legs that differ for a single frame.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            visit.harness.Step(1);
            const std::string body = home->motherBody->CurrentAnimation();
            ASSERT_EQ(body, home->motherLeg->CurrentAnimation()) << "frame " << frame;
            ASSERT_TRUE(body == set.motherAnimation || body == set.motherPlay) << body;
            // Counts the frame on which a play starts, not the frames it lasts. The sequence idle,
            // play, play, idle, play counts 2. Remembering the last name is what makes this work.
            if (body == set.motherPlay && lastMother != body) ++motherPlays;
            lastMother = body;
            if (!withDaughter) continue;
            const std::string daughter = home->daugtherBody->CurrentAnimation();
            ASSERT_EQ(daughter, home->daugtherLeg->CurrentAnimation()) << "frame " << frame;
            if (daughter == set.daugtherPlay && lastDaughter != daughter) ++daughterPlays;
            lastDaughter = daughter;
        }
        // About 25 idle cycles in a minute, each followed by a play with 3 in 10.
        EXPECT_GE(motherPlays, 2);
        // 25 cycles at 3 in 10 give about 7.5 plays on average. The bounds 2 and 16 lie well to
        // either side, so the test tolerates an unlucky run but not plays that are absent or
        // constant.
        EXPECT_LE(motherPlays, 16);
        // The search above asks for a play animation of the mother alone, so a set with the
        // daughter may still have none for her.
        if (withDaughter && !set.daugtherPlay.empty()) {
            EXPECT_GE(daughterPlays, 2);
        }
        EXPECT_EQ(home->daugtherBody->object()->activeInHierarchy(), withDaughter);
        EXPECT_EQ(home->daugtherLeg->object()->activeInHierarchy(), withDaughter);
    }
}

// The steps that report form two ranges. The rows pin the upper edges at 5 against 6 and at 15
// against 16, while the start of the second range lies somewhere after 8 and no later than 11.
TEST(HomeScreen, QuittingDuringTheFirstTutorialStepsReportsTheStep) {
    struct Case {
        int step;
        bool reported;
    } cases[] = {{0, true},  {3, true},  {5, true},   {6, false},   {8, false},
                 {11, true}, {15, true}, {16, false}, {9999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        HomeVisit visit;
        // The room feature is not unlocked here. In RoomDecorationTest.cpp, where it is, opening
        // home turns step 3 into 2, and the event would then carry another number than the row's.
        UserData::tutorialStep(c.step);
        ASSERT_TRUE(visit.Open());
        visit.harness.engine().Quit();
        // Step 3 gives "eventname: step_3_drop". The text in front of the number keeps step 5 from
        // matching the event of step 15.
        const std::string event = "eventname: step_" + std::to_string(c.step) + "_drop";
        EXPECT_EQ(visit.harness.log().Contains(LogLevel::Info, event), c.reported);
    }
}

TEST(ShowMapWithDelay, FadesTheCoverThenShowsTheMap) {
    HeadlessHarness harness;
    SceneObject* map = SceneObject::Create("Map");
    // The map starts inactive so that its later activation can be told from its initial state.
    map->SetActive(false);
    SceneObject* cover = SceneObject::Create("Cover");
    auto* sprite = cover->AddComponent<SpriteRenderer>();
    auto* reveal = SceneObject::Create("Reveal")->AddComponent<ShowMapWithDelay>();
    // Both references are filled in before the first Advance, so they are in place when the
    // component gets its first frame.
    reveal->fadeSprite = sprite;
    reveal->goMap = map;
    harness.Advance(2.6f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    harness.Advance(0.35f);  // 2.95 s: halfway through the fade
    // The alpha goes from 1 to 0.65, so halfway it is near (1 + 0.65) / 2 = 0.825. The bounds 0.7
    // and 0.95 surround that value without tying the test to an exact frame.
    EXPECT_GT(sprite->color.a, 0.7f);
    EXPECT_LT(sprite->color.a, 0.95f);
    // The map must wait for the whole fade and not appear when it begins.
    EXPECT_FALSE(map->activeSelf());
    harness.Advance(0.3f);
    // By now 2.6 + 0.35 + 0.3 = 3.25 s have passed and the fade is over. The cover stays partly
    // visible, as its final alpha is 0.65 and not 0.
    EXPECT_NEAR(sprite->color.a, 0.65f, 1e-4);
    EXPECT_TRUE(map->activeSelf());
}

}  // namespace
}  // namespace ph
