#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "level/pins/PinController.h"
#include "level/state/LevelPlayKit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using test::LevelPlay;

constexpr const char* kPulled = "sounds/sfx/pin_pulled";
constexpr const char* kBlocked = "sounds/sfx/pin_blocked";
constexpr float kTap = 1.0f / 60.0f;

float LocalX(const SceneObject* o) {
    return o->localPosition().x;
}

// "crossing_pins": the upper pin's bar lies across the lower pin's path; the
// lower pin lies clear of the upper pin's. The same pair again further down,
// with a lower pin that never checks for others ("PinFree").
class CrossingPins : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(play.Load("crossing_pins")) << play.harness.log().Text();
        lower = play.Find("PinLower");
        upper = play.Find("PinUpper");
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
    }
    LevelPlay play;
    SceneObject* lower = nullptr;
    SceneObject* upper = nullptr;
};

TEST_F(CrossingPins, ACrossedPinShakesWhileHeldAndSlidesOutOnceTheOtherIsPulled) {
    const float lowerX = LocalX(lower);
    const float upperX = LocalX(upper);
    const Vec3 onLower{-0.8f, 0.0f, 0.0f};  // a part of the lower pin nothing lies on

    play.Hold(onLower, 0.35f);  // a held finger shakes it again and again
    play.harness.Advance(0.2f);
    EXPECT_FLOAT_EQ(LocalX(lower), lowerX) << "a shake ends where it began";
    EXPECT_GE(LevelPlay::Heard(kBlocked), 3);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 0);

    play.Hold(Vec3{0.5f, 2.0f, 0.0f}, kTap);
    play.harness.Advance(1.0f);
    EXPECT_NEAR(LocalX(upper), upperX - 30.0f, 1e-3f);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 1);

    play.Hold(onLower, kTap);
    play.harness.Advance(0.3f);
    play.Hold(lower->position(), 0.2f);  // held on a pin already on its way: nothing more
    play.harness.Advance(0.5f);
    EXPECT_NEAR(LocalX(lower), lowerX - 30.0f, 1e-3f);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 2);
}

TEST_F(CrossingPins, APinThatIgnoresOthersSlidesOutThoughCrossed) {
    SceneObject* free = play.Find("PinFree");
    ASSERT_NE(free, nullptr);
    const float x = LocalX(free);
    play.Hold(Vec3{-0.8f, -4.0f, 0.0f}, kTap);
    play.harness.Advance(1.0f);
    EXPECT_NEAR(LocalX(free), x - 30.0f, 1e-3f);
    EXPECT_EQ(LevelPlay::Heard(kBlocked), 0);
}

TEST_F(CrossingPins, NoPullWhileAResultPopupShows) {
    play.ui()->goPopupLose->SetActive(true);
    PinController* pin = upper->GetComponent<PinController>();
    const float x = LocalX(upper);
    pin->OnMovePin();
    play.harness.Advance(1.0f);
    EXPECT_FLOAT_EQ(LocalX(upper), x);
    EXPECT_FALSE(pin->isMoved);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 0);
}

// "pin_move": a block at (2, 3) in its frame, moved by its "PinMove" pin.
TEST(PinMove, EachPullMirrorsTheBlockAndPullsDuringTheMoveAreIgnored) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("pin_move")) << play.harness.log().Text();
    SceneObject* block = play.Find("Block");
    SceneObject* pin = play.Find("PinMove");
    ASSERT_NE(block, nullptr);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->GetComponent<PinController>()->isPinMove);

    play.Hold(pin->position(), kTap);
    play.harness.Advance(0.2f);
    play.Hold(pin->position(), kTap);  // mid-move: ignored
    play.harness.Advance(0.6f);
    EXPECT_NEAR(block->localPosition().x, 2.0f, 0.02f);
    EXPECT_NEAR(block->localPosition().y, -3.0f, 0.02f);
    play.harness.Advance(0.5f);
    EXPECT_NEAR(block->localPosition().y, -3.0f, 0.02f) << "the ignored pull did not queue a move";

    play.Hold(pin->position(), kTap);
    play.harness.Advance(0.8f);
    EXPECT_NEAR(block->localPosition().x, 2.0f, 0.02f);
    EXPECT_NEAR(block->localPosition().y, 3.0f, 0.02f);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 0) << "a toggle makes no sound";
}

// The shipped level 2: "PinLock" stands across "PinFloor". A finger 40
// design pixels off a bar (0.4 units, well off the drawn wire) takes the pin;
// 60 pixels off it takes nothing. The blocked pin flushes red while it shakes.
TEST(PinTouch, AFingerBesideTheBarTakesThePinAndABlockedPinFlushesRed) {
    LevelPlay play;
    ASSERT_TRUE(play.Load("level_002", 2)) << play.harness.log().Text();
    SceneObject* floorBar = play.Find("PinFloor")->FindChild("Bar");
    SceneObject* lockBar = play.Find("PinLock")->FindChild("Bar");
    ASSERT_NE(floorBar, nullptr);
    ASSERT_NE(lockBar, nullptr);
    auto* floorSprite = floorBar->GetComponent<SpriteRenderer>();
    const Color steel = floorSprite->color;
    const float floorX = LocalX(floorBar);
    const float lockX = LocalX(lockBar);

    play.Hold(Vec3{-0.8f, 0.45f - 0.6f, 0.0f}, 0.2f);  // too far below the floor pin
    EXPECT_EQ(LevelPlay::Heard(kBlocked), 0);

    play.Hold(Vec3{-0.8f, 0.45f - 0.4f, 0.0f}, kTap);  // below the floor pin: blocked
    EXPECT_EQ(LevelPlay::Heard(kBlocked), 1);
    EXPECT_LT(floorSprite->color.g, 0.6f) << "a blocked pin shows red";
    play.harness.Advance(0.5f);
    EXPECT_NEAR(floorSprite->color.g, steel.g, 0.01f) << "and returns to its own colour";
    EXPECT_FLOAT_EQ(LocalX(floorBar), floorX);

    play.Hold(Vec3{2.4f + 0.4f, 2.2f, 0.0f}, kTap);  // right of the upright lock pin
    play.harness.Advance(1.0f);
    EXPECT_NEAR(LocalX(lockBar), lockX - 30.0f, 1e-3f);

    play.Hold(Vec3{-0.8f, 0.45f - 0.4f, 0.0f}, kTap);
    play.harness.Advance(1.0f);
    EXPECT_NEAR(LocalX(floorBar), floorX - 30.0f, 1e-3f);
    EXPECT_EQ(LevelPlay::Heard(kPulled), 2);
}

TEST(PinSkin, TheEquippedPinStyleReplacesEveryPinSpriteAndTheDefaultKeepsThem) {
    const struct {
        int equipped;
        const char* sprite;
    } cases[] = {{0, "pin"}, {2, "tile_wall"}};
    for (const auto& c : cases) {
        LevelPlay play;
        UserData::SetSelectedItem(EnumCharacterSkinType::none, 3, c.equipped);
        ASSERT_TRUE(play.Load("pin_move")) << play.harness.log().Text();
        for (const char* name : {"PinMove", "Bar"}) {
            SceneObject* o = play.Find(name);
            ASSERT_NE(o, nullptr) << name;
            const SpriteRenderer* renderer = o->GetComponent<SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_TRUE(renderer->sprite);
            EXPECT_EQ(renderer->sprite->name(), c.sprite) << name << " with pin " << c.equipped;
        }
    }
}

}  // namespace
}  // namespace ph
