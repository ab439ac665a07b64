// The skin popup of the shipped home scene: the grid's views for each way of
// getting an item, buying with coins and pumpkins, the gift-box ad, the
// character switch. The mother's hat list is replaced by a fixture of seven
// items (tests/fixtures/skins): 0 and 1 and 6 shop (free, 300, 500),
// 2 gift box at level 15, 3 pumpkins 30, 4 level 12, 5 day 3.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/progress/UserData.h"
#include "home/HalloweenSwitch.h"
#include "home/HomeVisit.h"
#include "home/skins/ButtonSkin.h"
#include "home/skins/CharacterButton.h"
#include "home/skins/CharacterSkinApplyUI.h"
#include "home/skins/PopupSkin.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/bridge/VelmoBridge.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::HomeVisit;

constexpr int kHatTab = 0;

HarnessOptions WithFixtureHats() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "skins"};
    return options;
}

class PopupSkinTest : public ::testing::Test {
  protected:
    // Home at `level`, the skin popup opened from its entry, on `tab`.
    void Open(int level, int tab = kHatTab) {
        // Level and unlock are stored before home opens, because a locked skin entry would not
        // open the popup. Other values a test needs, such as coins, have to be stored before this
        // call as well.
        UserData::level(level);
        UserData::isUnlockedSkinFeature(true);
        ASSERT_TRUE(visit.Open()) << visit.harness.log().Text();
        ASSERT_TRUE(visit.Tap("ButtonSkin"));
        visit.harness.Advance(0.8f);  // the popup in, the grid slid in
        ASSERT_TRUE(visit.Active("PopupSkin"));
        popup()->OnTabTapped(tab);
        visit.harness.Advance(0.7f);
        // Drops the events logged while opening, so that a test which reads them later finds those
        // of its own actions.
        ServicesModule::Get().localAnalytics().TakeEvents();
    }
    PopupSkin* popup() const { return visit.harness.Get<PopupSkin>("PopupSkin"); }
    // The grid button showing the item with this id.
    ButtonSkin* ButtonOf(int itemId) const {
        // Searches by item id, since position in the grid and id are separate things. Inactive
        // buttons are skipped because they show no item. The result is null when the item is not
        // on the current tab.
        for (const Handle<ButtonSkin>& b : popup()->buttonSkins) {
            if (b && b->object()->activeSelf() && b->skinItemData.itemId == itemId) return b.get();
        }
        return nullptr;
    }
    // Looks at the object's own active flag and not at its parents'. An empty handle counts as not
    // shown.
    static bool Shown(const Handle<SceneObject>& o) { return o && o->activeSelf(); }
    static std::string LockText(const ButtonSkin* b) { return b->textLockInfo->text; }
    // Sends a real tap to the centre of the object and runs two frames to have it handled. The
    // result is true in every case and just lets the call stand inside ASSERT_TRUE, so callers
    // check the effect themselves.
    bool TapObject(SceneObject* o) {
        Input::QueueTap(UiRect::Of(o)->ScreenCenter());
        visit.harness.Step(2);
        return true;
    }
    // Tests the condition before each frame and once more at the end, so a condition that already
    // holds costs no frame and one met by the last frame still counts. At 60 frames a second, 30
    // seconds are about 1800 steps.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            visit.harness.Step(1);
        }
        return done();
    }

    // Built with the fixture object, so a test body can store UserData values before it calls
    // Open.
    HomeVisit visit{WithFixtureHats()};
};

// One row for the gift-box item. lockText is compared just when adView is false.
struct GiftCase {
    int level;
    bool adView;
    const char* lockText;
};

// GoogleTest finds this function by its name and argument type and uses it to describe the
// parameter in messages. It has to stay in the namespace of GiftCase to be found.
void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << "level " << c.level;
    if (c.adView) {
        *os << ": the ad view";
    } else {
        *os << ": locked, \"" << c.lockText << '"';
    }
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test.
// TestWithParam would bring in a second Test base.
class GiftBoxItem : public PopupSkinTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftBoxItem, ShowsGiftBoxBelowItsLevelAndTheAdViewFromIt) {
    const GiftCase c = GetParam();
    Open(c.level);
    ButtonSkin* gift = ButtonOf(2);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(Shown(gift->goAdView), c.adView);
    EXPECT_EQ(Shown(gift->goLockView), !c.adView);
    EXPECT_FALSE(Shown(gift->goBuyView));
    if (!c.adView) {
        EXPECT_EQ(LockText(gift), c.lockText);
        return;
    }
    // Watching the ad to the end makes the item owned and worn.
    ASSERT_TRUE(RunUntil([] { return VelmoBridge::instance()->IsRewardReady(); }, 30.0f));
    // The first child of the ad view is the part that takes the tap.
    ASSERT_TRUE(TapObject(gift->goAdView->GetChild(0)));
    // The longer limit leaves time for the ad to play to its end, as the item is unlocked after
    // that and not on the tap.
    ASSERT_TRUE(RunUntil([&] { return gift->skinItemData.IsUnlocked(); }, 40.0f));
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 0), 2);
}

// Levels 14 and 15 lie on either side of the item's level 15. The last argument names the runs
// Level14 and Level15; these names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PopupSkin, GiftBoxItem,
                         ::testing::Values(GiftCase{14, false, "Gift box"}, GiftCase{15, true, ""}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST_F(PopupSkinTest, EachLockedItemSaysHowItIsObtained) {
    // Level 1 is below the item that needs level 12, so its lock view is certain to show.
    Open(1);
    struct Case {
        int itemId;
        bool buy;
        const char* lockText;
    };
    for (const Case& c : {Case{1, true, ""}, Case{3, true, ""}, Case{4, false, "Level 12"},
                          Case{5, false, "Day 3"}}) {
        ButtonSkin* b = ButtonOf(c.itemId);
        ASSERT_NE(b, nullptr) << c.itemId;
        EXPECT_EQ(Shown(b->goBuyView), c.buy) << c.itemId;
        EXPECT_EQ(Shown(b->goLockView), !c.buy) << c.itemId;
        if (!c.buy) {
            EXPECT_EQ(LockText(b), c.lockText) << c.itemId;
        }
    }
    EXPECT_FALSE(Shown(ButtonOf(0)->goBuyView) || Shown(ButtonOf(0)->goLockView))
        << "item 0 is owned: no view";
    EXPECT_TRUE(Shown(ButtonOf(0)->goSelected)) << "and worn";
}

TEST_F(PopupSkinTest, SevenItemsOnNineButtonsHideTheLastTwo) {
    Open(1);
    const auto& buttons = popup()->buttonSkins;
    ASSERT_EQ(buttons.size(), 9u);
    for (size_t k = 0; k < buttons.size(); ++k) {
        // The item count is compared with a position counted from 0, so buttons 0 to 6 are active
        // and 7 and 8 are not.
        EXPECT_EQ(buttons[k]->object()->activeSelf(), k < 7) << "button " << k;
    }
}

TEST_F(PopupSkinTest, APumpkinBuyToZeroLogsHalloweenJoinedToTheIconName) {
    // Exactly the price of item 3, so the purchase also shows that an equal balance suffices.
    UserData::pumbkin(30);
    Open(1);
    ButtonSkin* item = ButtonOf(3);
    ASSERT_TRUE(item && Shown(item->goBuyView));
    EXPECT_EQ(item->imagePriceCurrency->spriteOrNull(), item->spritePumpkin.get());
    EXPECT_TRUE(item->buttonBuy->IsInteractable());
    ASSERT_TRUE(TapObject(item->buttonBuy->object()));
    EXPECT_EQ(UserData::pumbkin(), 0);
    // 300 is the starting balance, as this test stores no coins. It must be untouched by a
    // purchase in the other currency.
    EXPECT_EQ(UserData::coin(), 300) << "pumpkins, not coins";
    EXPECT_TRUE(item->skinItemData.IsUnlocked());
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 0), 3);
    bool logged = false;
    for (const AnalyticsEventRecord& e : ServicesModule::Get().localAnalytics().TakeEvents()) {
        if (e.name != "skin_buy") continue;
        logged = true;
        ASSERT_EQ(e.parameters.size(), 1u);
        // "halloween" stands directly in front of the icon name "mother_hat_3", without a
        // separator. The exact text is pinned because whoever reads the events matches on it.
        EXPECT_EQ(e.parameters[0], AnalyticsParameter::Text("skin_item", "halloweenmother_hat_3"));
    }
    EXPECT_TRUE(logged);
}

TEST_F(PopupSkinTest, WithTheEventSwitchedOffPumpkinItemsSayEventAndCannotBeBought) {
    UserData::pumbkin(100);
    // Created before Open and kept until the test ends, so the grid is built and the purchase
    // tried with the event off.
    test::HalloweenSwitch off(false);
    ASSERT_TRUE(off.valid());
    Open(1);
    ButtonSkin* item = ButtonOf(3);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Shown(item->goLockView));
    EXPECT_EQ(LockText(item), "Event");
    // Calls the handler directly, since the lock view has taken the place of the buy view. 100
    // pumpkins would cover the price of 30, so the refusal comes from the event being off.
    item->OnBuyTapped();
    EXPECT_EQ(UserData::pumbkin(), 100);
    EXPECT_FALSE(item->skinItemData.IsUnlocked());
}

TEST_F(PopupSkinTest, BuyingWithCoinsWearsTheItemOnThePreviewAndShowsTheNewBalance) {
    // 400 lies between the prices 300 and 500, so one item can be bought and the other cannot. The
    // purchase leaves 400 - 300 = 100.
    UserData::coin(400);
    Open(1);
    ButtonSkin* item = ButtonOf(1);
    ButtonSkin* dear = ButtonOf(6);
    EXPECT_TRUE(item->buttonBuy->IsInteractable());
    EXPECT_FALSE(dear->buttonBuy->IsInteractable()) << "500 coins are more than 400";
    ASSERT_TRUE(TapObject(item->buttonBuy->object()));
    EXPECT_EQ(UserData::coin(), 100);
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 0), 1);
    EXPECT_EQ(popup()->textCoin->text, "100");
    EXPECT_TRUE(Shown(item->goSelected));
    // Wearing the new item must also refresh the button of the one worn before, or two hats would
    // be marked as selected.
    EXPECT_FALSE(Shown(ButtonOf(0)->goSelected));
    CharacterSkinApplyUI* mother = popup()->characterSkins[0].get();
    EXPECT_EQ(mother->selectedHat, 1) << "the preview is re-dressed at once";
    EXPECT_TRUE(mother->hatSlot->activeSelf());
    // A locked item only punches.
    ButtonOf(4)->OnClick();
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 0), 1);
}

TEST_F(PopupSkinTest, TheBonusAdPaysAThousandCoinsAndShowsThemWhenTheyHaveFlown) {
    Open(1);
    ASSERT_TRUE(RunUntil([] { return VelmoBridge::instance()->IsRewardReady(); }, 30.0f));
    ASSERT_TRUE(visit.Tap("ButtonAdCoin"));
    // The stored balance is credited first: 300 + 1000 = 1300. The label follows later, so it is
    // read before any more time is advanced.
    ASSERT_TRUE(RunUntil([] { return UserData::coin() == 1300; }, 40.0f)) << "the ad was earned";
    EXPECT_EQ(popup()->textCoin->text, "300") << "the coins are still flying";
    visit.harness.Advance(2.0f);
    EXPECT_EQ(popup()->textCoin->text, "1300");
    EXPECT_TRUE(ButtonOf(1)->buttonBuy->IsInteractable()) << "the grid sees the new balance";
}

TEST_F(PopupSkinTest, TheSwitchShowsTheDaughtersListOfTheSameTab) {
    // The second argument selects tab 1, the shirts. A tab other than the first shows that the
    // switch keeps the tab and does not fall back to 0.
    Open(1, 1);
    CharacterButton* button = popup()->characterButton.get();
    ASSERT_TRUE(button->isSelectedMother);
    EXPECT_EQ(popup()->buttonSkins[0]->skinItemData.characterSkinType,
              EnumCharacterSkinType::mother);
    ASSERT_TRUE(visit.Tap("CharacterSwitch"));
    // The button's state flips with the tap, while the list follows once the animations have run.
    EXPECT_FALSE(button->isSelectedMother);
    visit.harness.Advance(1.2f);  // the halves swap, the grid slides out and in
    EXPECT_EQ(popup()->selectedType, 1);
    EXPECT_EQ(popup()->characterSkinType, EnumCharacterSkinType::daugther);
    const SkinItemData& first = popup()->buttonSkins[0]->skinItemData;
    EXPECT_EQ(first.characterSkinType, EnumCharacterSkinType::daugther);
    EXPECT_EQ(first.itemType, EnumSkinItemType::shirt);
    // After sliding out and in, the grid must rest at its bound again. The small tolerance allows
    // for rounding in the animation.
    EXPECT_NEAR(popup()->transformScroll->localPosition().x, popup()->scrollBoundX, 0.01f);
}

TEST_F(PopupSkinTest, ClosingReportsThePreviewTapsOfThisShowing) {
    Open(1);
    popup()->OnMotherModelTapped();
    popup()->OnMotherModelTapped();
    popup()->OnPinModelTapped();
    // Drops the events of the three taps themselves, which leaves those sent by closing.
    ServicesModule::Get().localAnalytics().TakeEvents();
    ASSERT_TRUE(visit.Tap("ButtonCloseSkin"));
    visit.harness.Advance(0.6f);
    EXPECT_FALSE(visit.Active("PopupSkin"));
    std::vector<std::pair<std::string, std::string>> counts;
    for (const AnalyticsEventRecord& e : ServicesModule::Get().localAnalytics().TakeEvents()) {
        if (e.name.find("per_time_access") == std::string::npos) continue;
        counts.emplace_back(e.name, std::get<std::string>(e.parameters.at(0).value));
    }
    // The comparison covers the order as well as the counts. A model that was not tapped is still
    // reported, with "0", and the counts are sent as text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"mother_model_interact_per_time_access", "2"},
        {"daughter_model_interact_per_time_access", "0"},
        {"pin_model_interact_per_time_access", "1"}};
    EXPECT_EQ(counts, expected);
}

}  // namespace
}  // namespace ph
