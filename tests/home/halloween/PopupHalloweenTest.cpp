// The pumpkin event of the shipped home scene. Its first cells offer the pin
// style 5 for 20 pumpkins and the mother's hat 4 for 25.

#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "home/HalloweenSwitch.h"
#include "home/HomeVisit.h"
#include "home/halloween/HalloweenItemCell.h"
#include "home/halloween/PopupHalloween.h"
#include "home/skins/ButtonSkin.h"
#include "home/skins/CharacterSkinApplyUI.h"
#include "home/skins/PopupSkin.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/TextLabel.h"

namespace ph {
namespace {

using test::HomeVisit;

// Opens the event popup through its home button with a chosen number of pumpkins, then reads the
// cells' own objects to see what the player would see.
class PopupHalloweenTest : public ::testing::Test {
  protected:
    // The pumpkins are stored before the scene loads, so home and the popup start with that
    // number.
    void Open(int pumpkins) {
        UserData::pumbkin(pumpkins);
        ASSERT_TRUE(visit.Open()) << visit.harness.log().Text();
        ASSERT_TRUE(visit.Tap("ButtonHalloween"));
        visit.harness.Advance(0.6f);
        ASSERT_TRUE(visit.Active("PopupHalloween"));
    }
    PopupHalloween* popup() const { return visit.harness.Get<PopupHalloween>("PopupHalloween"); }
    HalloweenItemCell* cell(int i) const { return popup()->cells.at(static_cast<size_t>(i)).get(); }
    enum class State { buy, locked, done };
    // Reads the state from which of the three objects is active. The EXPECT records a failure
    // without stopping, so a cell that shows none of them still comes back as locked, and one that
    // shows several as the first of done and buy.
    static State StateOf(const HalloweenItemCell* c) {
        const bool buy = c->goBuyButton->activeSelf();
        const bool lock = c->goLock->activeSelf();
        const bool done = c->goDone->activeSelf();
        EXPECT_EQ(int(buy) + int(lock) + int(done), 1) << "exactly one state shows";
        return done ? State::done : buy ? State::buy : State::locked;
    }
    // Reaches the button through its cell, so the index decides which item is bought. It returns
    // true whether or not anything was bought; callers check the pumpkins or the cell afterwards.
    bool TapBuy(int i) {
        Input::QueueTap(UiRect::Of(cell(i)->goBuyButton.get())->ScreenCenter());
        visit.harness.Step(2);
        return true;
    }

    HomeVisit visit;
};

// Twenty pumpkins meet the first price exactly, so the price itself is enough to buy, and 20 - 20
// leaves 0. The second cell stays locked before and after.
TEST_F(PopupHalloweenTest, WithTwentyPumpkinsTheTwentyCellBuysAndTheTwentyFiveCellIsLocked) {
    Open(20);
    ASSERT_EQ(cell(0)->skinItemData.unlockConditionValue, 20);
    ASSERT_EQ(cell(1)->skinItemData.unlockConditionValue, 25);
    EXPECT_EQ(StateOf(cell(0)), State::buy);
    EXPECT_EQ(StateOf(cell(1)), State::locked);
    EXPECT_EQ(cell(1)->textPrice->text, "25");
    EXPECT_EQ(cell(1)->textBuy->text, "25");
    EXPECT_EQ(popup()->textPumpkin->text, "Pumpkins: 20");
    // Empties the events gathered while opening, so those taken below come from the purchase.
    ServicesModule::Get().localAnalytics().TakeEvents();
    ASSERT_TRUE(TapBuy(0));
    EXPECT_EQ(UserData::pumbkin(), 0);
    EXPECT_EQ(StateOf(cell(0)), State::done);
    EXPECT_EQ(StateOf(cell(1)), State::locked);
    EXPECT_EQ(popup()->textPumpkin->text, "Pumpkins: 0");
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::none, 3), 5)
        << "the pin style is worn";
    const auto events = ServicesModule::Get().localAnalytics().TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "popup_halloween_buy_item");
    EXPECT_EQ(events.back().parameters.at(0), AnalyticsParameter::Text("skin_item", "pin_5"));
}

TEST_F(PopupHalloweenTest, ABoughtSkinIsWornAtOnceAndOwnedInTheSkinPopup) {
    // Set before home loads, because the second half of the test goes through the home screen's
    // skin button.
    UserData::isUnlockedSkinFeature(true);
    Open(25);
    ASSERT_TRUE(TapBuy(1));
    CharacterSkinApplyUI* mother = popup()->characterSkins.at(0).get();
    EXPECT_EQ(mother->selectedHat, 4);
    EXPECT_TRUE(mother->hatSlot->activeSelf());
    ASSERT_TRUE(visit.Tap("ButtonCloseHalloween"));
    visit.harness.Advance(0.6f);
    ASSERT_TRUE(visit.Tap("ButtonSkin"));
    visit.harness.Advance(0.6f);
    PopupSkin* skins = visit.harness.Get<PopupSkin>("PopupSkin");
    skins->OnTabTapped(0);
    visit.harness.Advance(0.7f);
    const ButtonSkin* hat = nullptr;
    // Skips inactive buttons, so that only those the tab shows are searched for the hat's id.
    for (const Handle<ButtonSkin>& b : skins->buttonSkins) {
        if (b->object()->activeSelf() && b->skinItemData.itemId == 4) hat = b.get();
    }
    ASSERT_NE(hat, nullptr);
    EXPECT_FALSE(hat->goBuyView->activeSelf() || hat->goLockView->activeSelf()) << "owned";
    EXPECT_TRUE(hat->goSelected->activeSelf()) << "worn";
}

// The switch is turned off only after home has shown the entry; the trip to a level and back then
// loads home with the event off.
TEST_F(PopupHalloweenTest, TheHomeButtonShowsExactlyWhileTheEventIsOn) {
    ASSERT_TRUE(visit.Open());
    EXPECT_TRUE(visit.Active("EntryHalloween"));
    // Made after Open, as it needs the running service root. As a local it goes before the
    // fixture's visit does, so the old values are written back while the game still exists.
    test::HalloweenSwitch off(false);
    ASSERT_TRUE(off.valid());
    ASSERT_TRUE(visit.PlayAndComeBack());
    EXPECT_FALSE(visit.Active("EntryHalloween"));
}

}  // namespace
}  // namespace ph
