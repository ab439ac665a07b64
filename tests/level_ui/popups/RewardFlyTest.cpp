/*
 * Plays a level and checks where coins travel on screen and what the counters read. One test wins,
 * taps continue and samples the flying coins and the counter's text frame by frame; the other
 * compares the point collected coins are sent to with the counter's icon. Both store a known
 * balance before loading, and both compare positions in screen coordinates.
 */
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
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

using test::LevelPlay;

// Tests a single point, here a coin's or an icon's centre, against a 1080 by 1920 screen, edges
// included.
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
    // The balance is paid in full at the tap, 250 + 100, so the counter's climb below is display
    // only.
    EXPECT_EQ(UserData::coin(), 350);

    // A set keeps each text once, so frames where the counter stands still add nothing.
    std::set<std::string> shown;
    // Counts sightings, one per coin per frame, not separate coins.
    int flying = 0;
    float nearestStart = 1e9f, nearestEnd = 1e9f;
    for (int frame = 0; frame < 110; ++frame) {
        play.harness.engine().scenes().active().ForEach([&](SceneObject* o) {
            if (o->name() != "IconCoin(Clone)" || !o->activeInHierarchy()) return;
            ++flying;
            const Vec2 at = UiRect::Of(o)->ScreenCenter();
            EXPECT_TRUE(OnScreen(at)) << "a coin at (" << at.x << ", " << at.y << ")";
            // Only the first three frames count as the start; a coin passing the button later
            // would prove nothing about where it set out.
            if (frame < 3) nearestStart = std::min(nearestStart, (at - button).Length());
            nearestEnd = std::min(nearestEnd, (at - target).Length());
        });
        shown.insert(counter->text);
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
        // Adds 1 for a value strictly between the old and new balance; a jump from 250 straight to
        // 350 would leave the sum at 0.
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
    // The target is a world position, so it goes through the main camera before it can be compared
    // with the icon's screen centre.
    const Vec2 flyTo = camera->WorldToScreen(Vec3(CameraMainRef::targetCoinPosition, 0)).xy();
    EXPECT_LT((flyTo - counter).Length(), 2.0f)
        << "coins fly to (" << flyTo.x << ", " << flyTo.y << "), the counter is at (" << counter.x
        << ", " << counter.y << ")";
}

}  // namespace
}  // namespace ph
