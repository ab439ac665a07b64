#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneHandoff.h"
#include "foundation/scene_flow/SceneType.h"
#include "home/room/RoomController.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/UIManager.h"
#include "level_ui/popups/PopupGiftReward.h"
#include "level_ui/popups/PopupUnlockFeature.h"
#include "level_ui/popups/PopupWin.h"
#include "platform/app/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/RemoteConfigController.h"

namespace ph {
namespace {

using test::LevelPlay;

// Plays the "counting" fixture (eight of ten balls must reach the gate) as a
// given level number of the real play scene, with the shipped catalogue
// (gift skins at levels 10 and 20) and feature levels (room 6, skin 8).
class ResultPopups : public ::testing::Test {
  protected:
    void Play(int level) { ASSERT_TRUE(play.Load("counting", level)) << play.harness.log().Text(); }
    void Win() {
        for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
        play.harness.Advance(2.3f);  // decided, then the win screen a second later
    }
    bool Tap(const std::string& name) { return play.Tap(name); }
    bool Active(const std::string& name) {
        SceneObject* o = play.Find(name);
        return o && o->activeInHierarchy();
    }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return play.RunUntil(done, maxSeconds);
    }
    PopupWin* win() { return play.harness.Get<PopupWin>("PopupWin"); }
    // How often the analytics event `name` was logged (with or without parameters).
    int Logged(const std::string& name) {
        const std::string text = play.harness.log().Text();
        const std::string line = "eventname: " + name;
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            const size_t end = at + line.size();
            if (end == text.size() || text[end] == '\n') ++n;
        }
        return n;
    }
    static LocalAdNetwork& Ads() { return ServicesModule::Get().localAds(); }
    // Runs until the interstitial interval has passed and one is loaded.
    bool InterstitialDue() {
        return RunUntil(
            [] {
                VelmoBridge* bridge = VelmoBridge::instance();
                return bridge && Time::time() - bridge->lastTimeShowAd >= 10.0f &&
                       bridge->mediationManager &&
                       Ads().IsInterstitialReady(bridge->mediationManager->adInterUnitId);
            },
            40.0f);
    }
    std::string Percent() { return play.harness.Get<TextLabel>("TextGiftPercent")->text; }
    int Scene() { return SceneManager::Get().activeBuildIndex(); }
    bool RewardReady() {
        return RunUntil(
            [] { return VelmoBridge::instance() && VelmoBridge::instance()->IsRewardReady(); },
            30.0f);
    }

    LevelPlay play;
};

struct BarCase {
    int wonLevel;
    bool shown;
    const char* before;  // the percentage as the popup opens
    const char* after;   // once the fill has run
    bool giftOpens;
};

TEST_F(ResultPopups, TheGiftBarFollowsTheMilestones) {
    const BarCase cases[] = {
        {3, false, "", "", false},      // the bar counts from level 4
        {4, true, "0%", "0%", false},   // progress 4 in the segment 4..10
        {5, true, "0%", "16%", false},  // one sixth
        {10, true, "83%", "100%", true}, {11, true, "0%", "10%", false},  // the segment 10..20
        {30, true, "90%", "100%", true},  // a coin gift 10 levels after the last skin
        {31, true, "0%", "10%", false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.wonLevel));
        Play(c.wonLevel);
        Win();
        ASSERT_TRUE(play.WinShown());
        EXPECT_EQ(Active("GiftBox"), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Percent(), c.before);
        play.harness.Advance(2.2f);  // the 1 s wait and the 1 s fill
        EXPECT_EQ(Percent(), c.after);
        EXPECT_EQ(Active("PopupGiftReward"), c.giftOpens);
    }
}

TEST_F(ResultPopups, TheMilestoneGiftsAreTheCatalogueItemsAndThenCoins) {
    Play(10);
    Win();
    GiftRewardRecord record = win()->GetItemRewardData();
    EXPECT_EQ(record.previous, 4);
    EXPECT_EQ(record.next, 10);
    ASSERT_TRUE(record.reward.has_value());
    EXPECT_EQ(record.reward->unlockType, EnumSkinUnlockType::giftbox);
    EXPECT_EQ(record.reward->unlockConditionValue, 10);

    Play(30);
    Win();
    record = win()->GetItemRewardData();
    EXPECT_EQ(record.previous, 0);
    EXPECT_EQ(record.next, 10);
    EXPECT_EQ(record.progress, 10);
    EXPECT_FALSE(record.reward.has_value());
    play.harness.Advance(2.2f);
    EXPECT_TRUE(Active("CoinView"));
    EXPECT_FALSE(Active("FreeView"));
    EXPECT_FALSE(Active("AdView"));

    // Claiming the coin gift pays 100 once and leaves for the next level.
    const int coins = UserData::coin();
    const Handle<UIManager> before(play.ui());
    play.harness.Advance(0.5f);
    ASSERT_TRUE(Tap("ButtonClaim"));
    Tap("ButtonClaim");
    EXPECT_EQ(UserData::coin(), coins + 100);
    play.harness.Advance(3.0f);
    EXPECT_EQ(before.get(), nullptr) << "the play scene was loaded again";
    EXPECT_EQ(UserData::level(), 31);
    EXPECT_EQ(UserData::coin(), coins + 100) << "the win popup's own coins are not paid";
}

TEST_F(ResultPopups, GoingToTheRoomFeatureStartsItsTutorialOnlyFromStepZero) {
    const struct {
        int stepBefore;
        int stepAfter;
    } cases[] = {{0, 1}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(c.stepBefore));
        UserData::tutorialStep(c.stepBefore);
        UserData::isCutSceneCompleted(true);  // home is not diverted to the story
        RoomController::showViewControllerOnStarted = false;
        Play(6);  // introduces the room
        Win();
        ASSERT_TRUE(Active("PopupUnlockFeature"));
        EXPECT_TRUE(UserData::isUnlockedRoomFeature());
        play.harness.Advance(0.5f);
        ASSERT_TRUE(Tap("ButtonGo"));
        for (int frame = 0; frame < 120 && Scene() != SceneType::home; ++frame) {
            play.harness.Step(1);
        }
        ASSERT_EQ(Scene(), SceneType::home);
        EXPECT_EQ(UserData::tutorialStep(), c.stepAfter) << "as the popup left it";
        play.harness.Advance(1.0f);
        EXPECT_TRUE(Active("RoomPanel")) << "the home screen's room opens its panel on arrival";
        EXPECT_FALSE(RoomController::showViewControllerOnStarted) << "once";
        EXPECT_EQ(UserData::tutorialStep(), 2) << "the room's tutorial took its first step";
        EXPECT_EQ(UserData::level(), 7);
    }
}

// "TRY IT" on each feature's popup: the popup shows the feature's own
// picture, and the home screen opens exactly that feature on arrival (the
// room's panel, the skin popup), through the flags the home screen and the
// room take down once read.
TEST_F(ResultPopups, EachFeaturePopupShowsItsPictureAndHomeOpensThatFeature) {
    const struct {
        int level;
        const char* picture;
        const char* opened;
        const char* closed;
        const char* event;
    } cases[] = {
        {6, "sprites/ui/feature_room", "RoomPanel", "PopupSkin", "unlock_decor_check"},
        {8, nullptr, "PopupSkin", "RoomPanel", "unlock_skin_check"},  // the popup's skin icon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        UserData::isCutSceneCompleted(true);  // home is not diverted to the story
        // Each feature on its own: no room unlocked before (whose tutorial
        // would open the room's panel on any arrival).
        UserData::isUnlockedRoomFeature(false);
        UserData::tutorialStep(0);
        Play(c.level);
        Win();
        ASSERT_TRUE(Active("PopupUnlockFeature"));
        const auto* popup = play.harness.Get<PopupUnlockFeature>("PopupUnlockFeature");
        const Sprite* shown = play.harness.Get<Image>("ImageIcon")->spriteOrNull();
        ASSERT_NE(shown, nullptr);
        if (c.picture) {
            EXPECT_EQ(shown->path(), c.picture);
        } else {
            EXPECT_EQ(shown, popup->iconPopupSkin.get());
        }
        play.harness.Advance(0.5f);
        ASSERT_TRUE(Tap("ButtonGo"));
        ASSERT_TRUE(RunUntil([&] { return Scene() == SceneType::home; }, 2.0f));
        play.harness.Advance(0.5f);
        EXPECT_TRUE(Active(c.opened));
        EXPECT_FALSE(Active(c.closed));
        EXPECT_FALSE(SceneHandoff::showViewControllerOnStarted) << "read once";
        EXPECT_FALSE(SceneHandoff::showPopupSkinOnStarted) << "read once";
        EXPECT_TRUE(play.harness.log().Contains(LogLevel::Info, c.event));
    }
}

// The win pays the seasonal event's pumpkins while the remote configuration
// has the event on (the game configuration starts it on), and not otherwise.
TEST_F(ResultPopups, AWinPaysThreePumpkinsWhileTheSeasonalEventIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "event on" : "event off");
        UserData::pumbkin(4);
        Play(2);
        RemoteConfigController* config = GameServiceController::instance()->configController();
        ASSERT_NE(config, nullptr);
        if (on) {
            EXPECT_TRUE(config->isEnableHalloween) << "the shipped start value";
        }
        config->isEnableHalloween = on;
        Win();
        ASSERT_TRUE(play.WinShown());
        EXPECT_EQ(UserData::pumbkin(), on ? 7 : 4);
        EXPECT_EQ(Active("PumpkinReward"), on);
    }
}

TEST_F(ResultPopups, ContinueTappedTwicePaysOnceThenTheNextLevelLoads) {
    UserData::coin(300);
    Play(2);
    Win();
    EXPECT_EQ(play.harness.Get<TextLabel>("TextCoin")->text, "300");
    EXPECT_FALSE(Tap("ButtonNext") && UserData::coin() != 300) << "inert while it fades in";
    play.harness.Advance(3.0f);
    ASSERT_TRUE(Tap("ButtonNext"));
    ASSERT_TRUE(Tap("ButtonNext"));
    EXPECT_EQ(UserData::coin(), 400);
    const Handle<UIManager> before(play.ui());
    play.harness.Advance(3.0f);  // the coins land, the fade, the load
    EXPECT_EQ(before.get(), nullptr) << "the play scene was loaded again";
    EXPECT_EQ(Scene(), SceneType::play);
    EXPECT_EQ(UserData::level(), 3);
    EXPECT_EQ(UserData::coin(), 400);
    EXPECT_TRUE(play.harness.log().Contains(LogLevel::Info, "eventname: win_level\nlevel: 3"));
    EXPECT_EQ(Logged("popup_win_continue_btn_interact"), 1) << "the tap that paid";
}

// The shipped bonus bar: five cells 140 wide centred at -280, -140, 0, 140
// and 280, paying x2 x3 x5 x3 x2. The arrow freezes when the ad is tapped;
// where it rests when the ad is earned picks the multiplier: a point on the
// edge of two cells belongs to the left one, a point outside every cell pays
// the fourth cell's x3.
TEST_F(ResultPopups, TheMultipliedRewardPaysTheCellUnderTheArrow) {
    const struct {
        float arrowX;
        int multiplier;
    } cases[] = {
        {-280.0f, 2}, {-210.0f, 2}, {-209.0f, 3}, {0.0f, 5},
        {70.0f, 5},   {140.0f, 3},  {280.0f, 2},  {351.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrowX);
        UserData::coin(300);
        Play(2);
        ASSERT_TRUE(RewardReady());
        Win();
        play.harness.Advance(0.37f);  // the arrow somewhere mid-sweep
        const int adTaps = Logged("popup_win_bonus_reward_btn_interact");
        ASSERT_TRUE(Tap("ButtonAd"));
        EXPECT_EQ(Logged("popup_win_bonus_reward_btn_interact"), adTaps + 1);
        UiRect* arrow = UiRect::Of(play.Find("BonusArrow"));
        const float frozen = arrow->AnchoredPosition().x;
        play.harness.Advance(0.5f);
        EXPECT_EQ(arrow->AnchoredPosition().x, frozen) << "the arrow froze for the ad";
        arrow->SetAnchoredX(c.arrowX);  // where it came to rest
        ASSERT_TRUE(RunUntil([] { return UserData::coin() != 300; }, 40.0f)) << "the ad was earned";
        EXPECT_EQ(UserData::coin(), 300 + c.multiplier * 100);
        EXPECT_TRUE(win()->isClaimed);
        Tap("ButtonNext");
        EXPECT_EQ(UserData::coin(), 300 + c.multiplier * 100)
            << "the plain reward is not paid as well";
        ServicesModule::Get().localAds().CloseShowingAd();
    }
}

TEST_F(ResultPopups, TheFirstGiftSkinIsFreeAndLaterOnesNeedAnAd) {
    ASSERT_TRUE(UserData::isFirstGiftBoxReward());
    Play(10);
    Win();
    play.harness.Advance(2.2f);
    ASSERT_TRUE(Active("PopupGiftReward"));
    EXPECT_TRUE(Active("FreeView"));
    EXPECT_FALSE(Active("AdView"));
    EXPECT_TRUE(UserData::isShowNotiSkin());
    PopupGiftReward* gift = play.harness.Get<PopupGiftReward>("PopupGiftReward");
    ASSERT_TRUE(gift->skinItemReward.has_value());
    const SkinItemData item = *gift->skinItemReward;
    play.harness.Advance(0.5f);
    ASSERT_TRUE(Tap("ButtonEquip"));
    EXPECT_EQ(Logged("unlock_gift_box_equip_btn_interact"), 1);
    EXPECT_TRUE(item.IsUnlocked());
    EXPECT_EQ(UserData::GetSelectedItem(item.characterSkinType, static_cast<int>(item.itemType)),
              item.itemId);

    // Won again (a replay of the milestone level): the same gift, now behind an ad.
    Play(10);
    Win();
    play.harness.Advance(2.2f);
    ASSERT_TRUE(Active("PopupGiftReward"));
    EXPECT_TRUE(Active("AdView"));
    EXPECT_FALSE(Active("FreeView"));
}

TEST_F(ResultPopups, LosingLevel7AndSkippingByAdLoadsLevel8) {
    Play(7);
    ASSERT_TRUE(RewardReady());
    play.ui()->OnLose();
    play.harness.Advance(0.5f);
    EXPECT_TRUE(play.harness.log().Contains(LogLevel::Info, "eventname: lose_level\nlevel: 7"));
    ASSERT_TRUE(Tap("ButtonSkip"));
    EXPECT_EQ(Logged("popup_lose_skip_btn_interact"), 1);
    const Handle<UIManager> before(play.ui());
    ASSERT_TRUE(RunUntil([] { return UserData::level() == 8; }, 40.0f)) << "the ad was earned";
    ASSERT_TRUE(RunUntil([&] { return before.get() == nullptr && play.ui() != nullptr; }, 5.0f));
    play.harness.Step(1);
    EXPECT_EQ(Scene(), SceneType::play);
    EXPECT_EQ(play.ui()->textLevel->text, "LEVEL 8");
}

TEST_F(ResultPopups, ReplayIsInertWhileItFadesInThenKeepsTheLostLevel) {
    Play(7);
    play.ui()->OnLose();
    play.harness.Advance(1.0f);
    const Handle<UIManager> before(play.ui());
    ASSERT_TRUE(Tap("ButtonReplayLose"));
    play.harness.Advance(1.0f);
    EXPECT_NE(before.get(), nullptr) << "the replay control cannot be tapped for 3 s";
    play.harness.Advance(1.2f);
    ASSERT_TRUE(Tap("ButtonReplayLose"));
    play.harness.Advance(1.0f);
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_EQ(Scene(), SceneType::play);
    EXPECT_EQ(UserData::level(), 7);
    EXPECT_TRUE(
        play.harness.log().Contains(LogLevel::Info, "eventname: play_again_level\nlevel: 7"));
    EXPECT_EQ(Logged("popup_lose_replay_btn_interact"), 1) << "the inert tap logs nothing";
}

// Once the interval since the last full-screen ad has passed, continuing
// after a win (once the coins have landed) and replaying after a loss each
// show an interstitial under their own placement.
TEST_F(ResultPopups, ContinueAndReplayShowAnInterstitialOnceTheIntervalHasPassed) {
    Play(2);
    ASSERT_TRUE(InterstitialDue());
    Win();
    play.harness.Advance(3.0f);
    ASSERT_TRUE(Tap("ButtonNext"));
    EXPECT_FALSE(Ads().showing().has_value()) << "not before the coins land";
    ASSERT_TRUE(RunUntil([] { return Ads().showing().has_value(); }, 2.5f));
    EXPECT_EQ(Ads().showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(Ads().showing()->placement, "popup_win");
    ASSERT_TRUE(Ads().CloseShowingAd());

    Play(7);
    ASSERT_TRUE(InterstitialDue());
    play.ui()->OnLose();
    play.harness.Advance(3.2f);
    ASSERT_TRUE(Tap("ButtonReplayLose"));
    play.harness.Step(2);
    ASSERT_TRUE(Ads().showing().has_value());
    EXPECT_EQ(Ads().showing()->placement, "popup_lose");
    Ads().CloseShowingAd();
}

TEST_F(ResultPopups, AFeatureLevelShowsTheFeaturePopupInsteadOfTheWinPopup) {
    UserData::coin(300);
    Play(8);  // introduces the skins
    Win();
    EXPECT_FALSE(play.WinShown());
    ASSERT_TRUE(Active("PopupUnlockFeature"));
    EXPECT_TRUE(UserData::isUnlockedSkinFeature());
    const auto* popup = play.harness.Get<PopupUnlockFeature>("PopupUnlockFeature");
    EXPECT_EQ(popup->popupType, EnumPopupType::skin);
    EXPECT_EQ(play.harness.Get<Image>("ImageIcon")->spriteOrNull(), popup->iconPopupSkin.get());
    EXPECT_TRUE(play.harness.log().Contains(LogLevel::Info, "unlock_skin_feature"));
    play.harness.Advance(0.5f);
    ASSERT_TRUE(Tap("ButtonContinue"));
    play.harness.Advance(1.0f);
    EXPECT_EQ(UserData::level(), 9);
    EXPECT_EQ(UserData::coin(), 300) << "no win coins on a feature level";
}

}  // namespace
}  // namespace ph
