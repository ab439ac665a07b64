#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/camera/CameraMainRef.h"
#include "foundation/progress/UserData.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/UIManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

using test::LevelPlay;

bool OnScreen(Vec2 p) {
    return p.x >= 0.0f && p.x <= 1080.0f && p.y >= 0.0f && p.y <= 1920.0f;
}

// The "counting" fixture won in the real play scene: the win popup shows the
// base reward, and continuing sends the coins from the button to the coin
// counter on screen the whole way, while the counter counts up to the new
// balance.
TEST(RewardFly, TheWinCoinsFlyOnScreenToTheCounterWhichCountsUp) {
    LevelPlay play;
    UserData::coin(250);
    ASSERT_TRUE(play.Load("counting", 3)) << play.harness.log().Text();
    for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
    play.harness.Advance(2.3f);
    ASSERT_TRUE(play.WinShown());
    EXPECT_EQ(play.harness.Get<TextLabel>("TextReward")->text, "+100");
    SceneObject* coinBar = play.Find("PopupWin")->FindChild("Content/CoinBar");
    ASSERT_NE(coinBar, nullptr);
    auto* counter = coinBar->FindChild("TextCoin")->GetComponent<TextLabel>();
    EXPECT_EQ(counter->text, "250");

    play.harness.Advance(3.1f);  // the decline control has faded in
    SceneObject* next = play.Find("ButtonNext");
    const Vec2 button = UiRect::Of(next)->ScreenCenter();
    const Vec2 target = UiRect::Of(coinBar->FindChild("IconCoin"))->ScreenCenter();
    Input::QueueTap(button);
    play.harness.Step(2);
    EXPECT_EQ(UserData::coin(), 350);

    std::set<std::string> shown;
    int counted = 250;
    int flying = 0;
    float nearestStart = 1e9f, nearestEnd = 1e9f;
    for (int frame = 0; frame < 110; ++frame) {
        play.harness.engine().scenes().active().ForEach([&](SceneObject* o) {
            if (o->name() != "IconCoin(Clone)" || !o->activeInHierarchy()) return;
            ++flying;
            const Vec2 at = UiRect::Of(o)->ScreenCenter();
            EXPECT_TRUE(OnScreen(at)) << "a coin at (" << at.x << ", " << at.y << ")";
            if (frame < 3) nearestStart = std::min(nearestStart, (at - button).Length());
            nearestEnd = std::min(nearestEnd, (at - target).Length());
        });
        shown.insert(counter->text);
        const int now = std::stoi(counter->text);
        EXPECT_GE(now, counted) << "the counter never counts down";
        counted = now;
        play.harness.Step(1);
    }
    EXPECT_GT(flying, 0);
    EXPECT_LT(nearestStart, 200.0f) << "the coins burst from the button";
    EXPECT_LT(nearestEnd, 60.0f) << "the coins reach the counter";
    EXPECT_EQ(counter->text, "350");
    int between = 0;
    for (const std::string& text : shown) {
        const int value = std::stoi(text);
        EXPECT_GE(value, 250);
        EXPECT_LE(value, 350);
        between += value > 250 && value < 350;
    }
    EXPECT_GE(between, 3) << "the counter counts up rather than jumping";
}

// The coins a level's pieces collect fly to the level's own coin counter,
// which shows the balance on screen.
TEST(RewardFly, TheLevelsCoinCounterIsWhereCollectedCoinsFly) {
    LevelPlay play;
    UserData::coin(420);
    ASSERT_TRUE(play.Load("counting", 3)) << play.harness.log().Text();
    play.harness.Step(2);
    ASSERT_NE(play.ui()->textCoin.get(), nullptr);
    EXPECT_EQ(play.ui()->textCoin->text, "420");
    SceneObject* icon = play.Find("CoinCounterIcon");
    ASSERT_NE(icon, nullptr);
    const Vec2 counter = UiRect::Of(icon)->ScreenCenter();
    EXPECT_TRUE(OnScreen(counter));
    const Camera* camera = CameraMainRef::mainCamera.get();
    ASSERT_NE(camera, nullptr);
    const Vec2 flyTo = camera->WorldToScreen(Vec3(CameraMainRef::targetCoinPosition, 0)).xy();
    EXPECT_LT((flyTo - counter).Length(), 2.0f)
        << "coins fly to (" << flyTo.x << ", " << flyTo.y << "), the counter is at (" << counter.x
        << ", " << counter.y << ")";
}

// The win popup of the play scene opens with its title and a fan of light
// rays popping in (past their size, then back), and the rays keep turning
// clockwise, one turn every 10 s, while the popup shows.
TEST(WinPopupLook, TheTitleAndTheRaysPopInAndTheRaysTurnClockwise) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("counting", 1)) << play.harness.log().Text();
    for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
    ASSERT_TRUE(play.RunUntil([&] { return play.WinShown(); }, 4.0f));
    SceneObject* popup = play.Find("PopupWin");
    SceneObject* rays = popup->FindChild("Rays");
    SceneObject* title = popup->FindChild("Content/Title");
    ASSERT_TRUE(rays && title);
    EXPECT_TRUE(rays->activeInHierarchy());
    EXPECT_LT(rays->localScale().x, 0.2f);
    EXPECT_LT(title->localScale().x, 0.2f);
    play.harness.Advance(0.3f);
    EXPECT_NEAR(rays->localScale().x, 1.2f, 0.05f);
    EXPECT_NEAR(title->localScale().x, 1.2f, 0.05f);
    const float turned = rays->localEulerAngles().z;
    play.harness.Advance(2.5f);
    EXPECT_NEAR(rays->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(title->localScale().x, 1.0f, 1e-4f);
    float step = rays->localEulerAngles().z - turned;
    while (step > 180.0f) step -= 360.0f;
    while (step < -180.0f) step += 360.0f;
    EXPECT_NEAR(step, -90.0f, 1.0f) << "a quarter turn clockwise in 2.5 s";
}

struct ScreenBox {
    Vec2 min, max;
};
ScreenBox BoxOf(SceneObject* o) {
    Vec2 c[4];
    UiRect::Of(o)->ScreenCorners(c);
    return {c[0], c[2]};
}

// Level 1 has no gift bar: the panel closes over it. The decline control
// ("NO, THANKS") is hidden and inert, picture and label alike, until its
// fade, then fades in as one. The multiplier's arrow points at the cells
// from above, clear of their numbers.
TEST(WinPopupLook, NoHoleForTheGiftBarTheDeclineFadesInWholeTheArrowLeavesNumbersClear) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("counting", 1)) << play.harness.log().Text();
    for (int i = 0; i < 8; ++i) play.Place("Counted" + std::to_string(i), -4.5f + i, -4.0f);
    play.harness.Advance(2.05f);
    ASSERT_TRUE(play.WinShown());
    play.harness.Advance(0.3f);
    SceneObject* content = play.Find("PopupWin")->FindChild("Content");
    EXPECT_FALSE(content->FindChild("GiftBox")->activeInHierarchy());
    const float gap =
        BoxOf(content->FindChild("CoinBar")).min.y - BoxOf(content->FindChild("BonusBar")).max.y;
    EXPECT_LT(gap, 100.0f) << "the hidden gift bar leaves a hole of " << gap;

    SceneObject* next = content->FindChild("ButtonNext");
    auto* picture = next->GetComponent<Image>();
    auto* label = next->FindChild("Text")->GetComponent<TextLabel>();
    auto* button = next->GetComponent<Button>();
    EXPECT_EQ(picture->alpha(), 0.0f);
    EXPECT_EQ(label->alpha(), 0.0f);
    EXPECT_FALSE(button->IsInteractable());
    play.harness.Advance(2.45f);  // into the fade
    EXPECT_GT(picture->alpha(), 0.0f);
    EXPECT_LT(picture->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(picture->alpha(), label->alpha()) << "picture and label fade together";
    EXPECT_EQ(picture->tint.r, 1.0f) << "fading in, not greyed";
    play.harness.Advance(0.5f);
    EXPECT_EQ(picture->alpha(), 1.0f);
    EXPECT_EQ(label->alpha(), 1.0f);
    EXPECT_TRUE(button->IsInteractable());

    // The arrow, wherever it swings, stays out of every cell's number.
    SceneObject* arrow = content->FindChild("BonusBar/BonusArrow");
    for (int frame = 0; frame < 50; ++frame) {
        const ScreenBox a = BoxOf(arrow);
        for (int i = 0; i < 5; ++i) {
            SceneObject* cell = content->FindChild("BonusBar/Cell" + std::to_string(i));
            auto* number = cell->FindChild("Text")->GetComponent<TextLabel>();
            const ScreenBox c = BoxOf(cell);
            const Vec2 centre = (c.min + c.max) * 0.5f;
            const Vec2 half = number->PreferredSize() * 0.5f;
            const bool covers = a.min.x < centre.x + half.x && a.max.x > centre.x - half.x &&
                                a.min.y < centre.y + half.y && a.max.y > centre.y - half.y;
            EXPECT_FALSE(covers) << "the arrow covers " << number->text << " of cell " << i;
        }
        play.harness.Step(1);
    }
}

}  // namespace
}  // namespace ph
