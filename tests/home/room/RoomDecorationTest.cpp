/*
 * Drives the room of the home scene by taps: upgrading elements, looking at locked ones, reading
 * stored records and resuming the tutorial. The tests store progress through UserData, such as the
 * room's JSON record, coins and the tutorial step, after creating a HomeVisit and before opening
 * it, so that the scene is built from it. Taps and advanced time then move the screen on, and
 * results are read back from sprites, labels, the log and the stored record. Tests that need known
 * prices and piece counts use the small catalogue, while the fresh install and tutorial tests run
 * on the shipped one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "home/HomeVisit.h"
#include "home/room/RoomController.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::HomeVisit;

// The shipped home scene and room view with a small catalogue: element 0 (the
// sofa) needs 4 pieces and has 4 pictures, element 1 (the rug) needs 3. The
// room's upgrade prices are 100, 150, 200, 250 by level.
HarnessOptions SmallRoom() {
    return {.extraAssetRoots = {test::FixturesRoot() / "room"}};
}

// The arguments are comma-separated lists pasted into the two arrays, one entry per element in
// catalogue order. StoreRoom("1,0", "4,0") puts the sofa at level 1 with its 4 pieces, hence
// unlocked, and leaves the rug at level 0 with none.
void StoreRoom(const std::string& levels, const std::string& counts) {
    UserData::SaveRoomData(0, "{\"roomId\":0,\"elementLevels\":[" + levels +
                                  "],\"elementTargetUnlockCount\":[" + counts + "]}");
}

constexpr const char* kRoom = "CanvasHome/CanvasRoom/Room";
constexpr const char* kPopup = "CanvasHome/CanvasRoom/Room/PopupRoomTargetUnlock";

// Gives the full path, so Slot(0) ends in "/RoomPanel/Content/Slot0". The full path keeps the
// lookup apart from objects of the same name elsewhere in the scene.
std::string Slot(int i) {
    return std::string(kRoom) + "/RoomPanel/Content/Slot" + std::to_string(i);
}

RoomController* Room(HomeVisit& visit) {
    return visit.harness.Get<RoomController>(kRoom);
}

std::string Text(HomeVisit& visit, const std::string& path) {
    TextLabel* label = visit.harness.Get<TextLabel>(path);
    return label ? label->text : "(none)";
}

// A missing element and an image without a sprite both read as "(none)", so the comparison fails
// with text instead of crashing.
std::string PictureOf(HomeVisit& visit, const std::string& element) {
    Image* image = visit.harness.Get<Image>(element);
    return image && image->spriteOrNull() ? image->spriteOrNull()->name() : "(none)";
}

// Opens home with the room feature unlocked and the panel open.
bool OpenPanel(HomeVisit& visit) {
    UserData::isUnlockedRoomFeature(true);
    // With the room unlocked and a step such as 1 or 11, home would open the panel by itself and
    // change the step. The finished step 9999 leaves the opening to the tap below.
    UserData::tutorialStep(9999);
    return visit.Open() && visit.Tap("ButtonRoom") && visit.Active("RoomPanel");
}

TEST(RoomDecoration, AnElementWithFourPicturesUpgradesTwiceAndIsThenComplete) {
    // With 4 pictures the element is complete at level 4 - 2 = 2, so levels 0 and 1 still offer an
    // upgrade. Level 3 can be reached through a stored record, and it shows its picture without
    // offering one.
    const struct {
        int level;
        bool upgradable;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HomeVisit visit(SmallRoom());
        StoreRoom(std::to_string(c.level) + ",0", "4,0");
        ASSERT_TRUE(OpenPanel(visit)) << visit.harness.log().Text();
        EXPECT_EQ(PictureOf(visit, "ElementSofa"), "sofa_" + std::to_string(c.level));
        EXPECT_FALSE(visit.Active("Unlock0")) << "unlocked";
        EXPECT_EQ(visit.Active("Upgrade0"), c.upgradable);
    }

    // From level 1 the second upgrade reaches the last upgradable picture.
    HomeVisit visit(SmallRoom());
    StoreRoom("1,0", "4,0");
    UserData::coin(1000);
    ASSERT_TRUE(OpenPanel(visit));
    // The price is that of the current level: level 1 takes the second entry of 100, 150, 200,
    // 250. The purchase below therefore leaves 1000 - 150 = 850.
    EXPECT_EQ(Text(visit, Slot(0) + "/Upgrade0/TextPrice"), "150");
    ASSERT_TRUE(visit.Tap("Upgrade0"));
    // The fade takes 0.4 s out and 0.4 s in, so after a full second the new picture is in place.
    visit.harness.Advance(1.0f);
    EXPECT_EQ(PictureOf(visit, "ElementSofa"), "sofa_2");
    EXPECT_FALSE(visit.Active("Upgrade0")) << "complete: the picture at index 3 is never reached";
    EXPECT_EQ(UserData::coin(), 850);
}

TEST(RoomDecoration, ALockedElementShowsItsPiecesAndItsPercentInThePopup) {
    // 3 of 4 pieces are 75%. 1 of 3 is 33.3%, which the popup shows without decimals.
    const struct {
        std::string counts;
        std::string unlockButton;
        std::string label;
        std::string percent;
    } cases[] = {{"3,0", "Unlock0", "3/4", "75%"}, {"0,1", "Unlock1", "1/3", "33%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        HomeVisit visit(SmallRoom());
        StoreRoom("0,0", c.counts);
        ASSERT_TRUE(OpenPanel(visit));
        const std::string slot = Slot(c.unlockButton == "Unlock0" ? 0 : 1);
        EXPECT_EQ(Text(visit, slot + "/" + c.unlockButton + "/TextUnlocked"), c.label);
        ASSERT_TRUE(visit.Tap(c.unlockButton));
        visit.harness.Advance(0.5f);
        EXPECT_TRUE(visit.Active(kPopup));
        EXPECT_EQ(Text(visit, std::string(kPopup) + "/Content/TextPercent"), c.percent);
        EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Info, "eventname: item_interact_show"));
        // At home the popup's button only closes it.
        ASSERT_TRUE(visit.Tap(std::string(kPopup) + "/Content/ButtonNo"));
        visit.harness.Advance(0.5f);
        EXPECT_FALSE(visit.Active(kPopup));
        EXPECT_TRUE(visit.Active("RoomPanel"));
    }
}

TEST(RoomDecoration, ABalanceEqualToThePriceBuysTheUpgradeDownToZero) {
    HomeVisit visit(SmallRoom());
    StoreRoom("0,0", "4,0");
    // Exactly the price at level 0, which pins the edge: a balance equal to the price is enough.
    UserData::coin(100);
    ASSERT_TRUE(OpenPanel(visit));
    Button* upgrade = visit.harness.Get<Button>("Upgrade0");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->IsInteractable());
    ASSERT_TRUE(visit.Tap("Upgrade0"));
    // Read straight after the tap, with the fade still to run. The coins and the stored level
    // below change together at the moment of purchase, so payment and upgrade do not depend on the
    // animation finishing.
    EXPECT_EQ(UserData::coin(), 0);
    EXPECT_EQ(Text(visit, std::string(kRoom) + "/RoomPanel/Content/CoinBar/TextCoin"), "0");
    EXPECT_EQ(UserData::GetRoomData(0),
              R"({"roomId":0,"elementLevels":[1,0],"elementTargetUnlockCount":[4,0]})");
    EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Info, "skin_item: ElementSofa"));
    // Lets the fade end first, so that the button is off for lack of coins and not because an
    // upgrade is still running.
    visit.harness.Advance(1.0f);
    EXPECT_FALSE(upgrade->IsInteractable()) << "150 for the next level, with 0 coins";
}

TEST(RoomDecoration, ASecondTapDuringTheUpgradeFadeDoesNothing) {
    HomeVisit visit(SmallRoom());
    StoreRoom("0,0", "4,0");
    UserData::coin(1000);
    ASSERT_TRUE(OpenPanel(visit));
    ASSERT_TRUE(visit.Tap("Upgrade0"));
    visit.harness.Advance(0.5f);  // into the fade back in (0.4 s out, 0.4 s in)
    // The tap itself is delivered, and it is the running upgrade that makes it have no effect. The
    // balance stays at 1000 - 100 = 900.
    ASSERT_TRUE(visit.Tap("Upgrade0"));
    EXPECT_EQ(UserData::coin(), 900);
    visit.harness.Advance(0.5f);
    // 0.5 + 0.5 = 1 s is past the 0.8 s of the fade, so the guard must be down again. If it stayed
    // set, the element could not be upgraded any more.
    EXPECT_FALSE(Room(visit)->isUpgrading);
    ASSERT_TRUE(visit.Tap("Upgrade0"));
    EXPECT_EQ(UserData::coin(), 750) << "after the fade, the next upgrade sells";
    EXPECT_EQ(Room(visit)->roomDecorData.elementLevels[0], 2);
}

TEST(RoomDecoration, ALockedRoomLogsTheTapButOpensNoPanel) {
    HomeVisit visit(SmallRoom());
    ASSERT_TRUE(visit.Open());
    Button* sofa = visit.harness.Get<Button>("ElementSofa");
    ASSERT_NE(sofa, nullptr);
    // The element is tapped through its own button. The room feature was left locked, so the log
    // entry is the one effect expected.
    sofa->Tap();
    visit.harness.Step(1);
    EXPECT_TRUE(
        visit.harness.log().Contains(LogLevel::Info, "eventname: background_decoration_interact"));
    EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Info, "decor_name: ElementSofa"));
    EXPECT_FALSE(visit.Active("RoomPanel"));
}

TEST(RoomDecoration, AFreshInstallStoresTheAuthoredRecordAndADamagedOneReadsAsIt) {
    {
        HomeVisit visit;
        ASSERT_TRUE(visit.Open());
        // The two raw strings join into a single record. It has eight entries per array because
        // this visit uses the shipped catalogue and not the small one.
        EXPECT_EQ(UserData::GetRoomData(0), R"({"roomId":0,"elementLevels":[0,0,0,0,0,0,0,0],)"
                                            R"("elementTargetUnlockCount":[0,0,0,0,0,0,0,0]})");
    }
    // Three kinds of damage: text that is no JSON, a string where an array belongs, and valid JSON
    // whose top level is an array instead of an object.
    const char* damaged[] = {"{not json", R"({"roomId":0,"elementLevels":"x"})", "[1,2,3]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        HomeVisit visit;
        UserData::SaveRoomData(0, text);
        ASSERT_TRUE(OpenPanel(visit));
        EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Warning, "RoomDecorData"));
        // The piece count differs from the 4 used above because the shipped catalogue asks for 2
        // here.
        EXPECT_EQ(Text(visit, Slot(0) + "/Unlock0/TextUnlocked"), "0/2") << "the authored record";
        EXPECT_EQ(PictureOf(visit, "ElementSofa"), "sofa_0");
    }
}

TEST(RoomDecoration, ARestartInsideARoomStageOfTheTutorialOpensTheRoomAgain) {
    // Two stages resume at a fixed step: 1 to 5 continue at 2, and 11 to 14 continue at 14. A
    // start at 4 thus goes back to 2 and reports step 1 as complete. A start at 14 keeps its
    // number but still reports 13. Steps outside these stages, like 7, are left alone.
    const struct {
        int stepAtStart;
        int stepAfter;
        const char* logged;  // the step reported complete, or null
    } cases[] = {{1, 2, "tutorial_step_1_complete"},
                 {3, 2, "tutorial_step_1_complete"},
                 {4, 2, "tutorial_step_1_complete"},
                 {5, 2, "tutorial_step_1_complete"},
                 {11, 14, "tutorial_step_13_complete"},
                 {12, 14, "tutorial_step_13_complete"},
                 {13, 14, "tutorial_step_13_complete"},
                 {14, 14, "tutorial_step_13_complete"},
                 {7, 7, nullptr},
                 {9999, 9999, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.stepAtStart));
        HomeVisit visit;
        UserData::isUnlockedRoomFeature(true);
        UserData::tutorialStep(c.stepAtStart);
        ASSERT_TRUE(visit.Open());
        EXPECT_EQ(UserData::tutorialStep(), c.stepAfter);
        // The panel opens in exactly the rows that report a step, so the null in the table stands
        // for both expectations.
        EXPECT_EQ(visit.Active("RoomPanel"), c.logged != nullptr);
        if (c.logged) {
            EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Info,
                                                     std::string("eventname: ") + c.logged));
            // A second later the tutorial shows the overlay of the new step.
            EXPECT_TRUE(visit.Active("TutorialStep" + std::to_string(c.stepAfter)));
        }
    }
}

}  // namespace
}  // namespace ph
