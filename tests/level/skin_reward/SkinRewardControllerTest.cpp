// The in-level skin pick-up of the shipped levels: level 12 gives the
// daughter's hat 3, level 7 the pin style 4. The pick-up is started as the
// level's win starts it, through the wired operation.

#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/characters/CharacterSkinApply.h"
#include "level/skin_reward/SkinRewardController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/reflection/CallbackList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ServicesModule.h"

namespace ph {
namespace {

// Loads a numbered level in the real play scene, starts its reward by the same named operation as
// the win, then steps time by hand to check what is hidden, flying or granted. gtest builds a new
// fixture object for each test, so no two tests share a harness.
class SkinRewardTest : public ::testing::Test {
  protected:
    // The level number must be stored before the scene loads, since the load takes no number
    // itself. Returns null when the load fails, so callers assert on the result before using it.
    SkinRewardController* PlayLevel(int level) {
        UserData::level(level);
        if (!harness.LoadScene(SceneType::play)) return nullptr;
        harness.Step(2);
        return harness.Get<SkinRewardController>("SkinReward");
    }
    // What the level's win runs: its callbacks reach FlySkinItem by name.
    static void StartAsTheWinDoes(SkinRewardController* reward, float delay) {
        // A fatal assertion here leaves only this helper, not the test that called it; the test
        // then runs on and fails at its later checks.
        ASSERT_TRUE(CallOperation(reward->object(), "SkinRewardController", "FlySkinItem",
                                  OperationArg(delay)));
    }
    // Takes the whole log and keeps only the matching names, so events of other names are dropped
    // too. Ask for one name per stretch of play.
    std::vector<AnalyticsEventRecord> Logged(const std::string& name) {
        std::vector<AnalyticsEventRecord> out;
        for (auto& e : ServicesModule::Get().localAnalytics().TakeEvents()) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    HeadlessHarness harness;
};

TEST_F(SkinRewardTest, LevelTwelvesHatFliesToTheDaughterAndIsOwnedAndWornWhenItArrives) {
    SkinRewardController* reward = PlayLevel(12);
    ASSERT_NE(reward, nullptr) << harness.log().Text();
    ASSERT_TRUE(reward->itemSkinReward.has_value());
    const SkinItemData hat = *reward->itemSkinReward;
    EXPECT_EQ(hat.characterSkinType, EnumCharacterSkinType::daugther);
    EXPECT_EQ(hat.itemType, EnumSkinItemType::hat);
    SceneObject* icon = reward->skinItem.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->activeSelf()) << "hidden until the pick-up";
    EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite.get(), hat.icon.get());
    int arrived = 0;
    // The counter is captured by reference, so frames may be stepped only while this test body
    // runs.
    reward->actionComplete.Add([&] { ++arrived; });
    // Throws away what was logged while loading, so the count of one below covers the pick-up
    // alone.
    ServicesModule::Get().localAnalytics().TakeEvents();

    StartAsTheWinDoes(reward, 0.5f);
    // The delay comes first, then the flight: this stops at 3.0 s, 2.5 s into the flight, and the
    // next advance reaches 2.7 s. The arrival must fall between the two.
    harness.Advance(0.5f + 2.5f);
    EXPECT_TRUE(icon->activeSelf()) << "still on its way at 2.5 s";
    EXPECT_FALSE(hat.IsUnlocked());
    harness.Advance(0.2f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(hat.IsUnlocked());
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::daugther, 0), hat.itemId);
    EXPECT_TRUE(UserData::isShowNotiSkin());
    CharacterSkinApply* daughter = reward->characterSkinApply.get();
    ASSERT_NE(daughter, nullptr);
    EXPECT_EQ(daughter->selectedHat, hat.itemId) << "re-dressed at once";
    EXPECT_TRUE(daughter->hatSlot->activeSelf());
    const auto logged = Logged("skin_campaign_unlock");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].parameters.at(0), AnalyticsParameter::Text("skin_item", hat.IconName()));
}

TEST_F(SkinRewardTest, APinRewardIsOwnedAndWornWithoutReDressingTheCharacter) {
    SkinRewardController* reward = PlayLevel(7);
    ASSERT_NE(reward, nullptr) << harness.log().Text();
    ASSERT_TRUE(reward->itemSkinReward.has_value());
    const SkinItemData pin = *reward->itemSkinReward;
    ASSERT_EQ(pin.itemType, EnumSkinItemType::pin);
    // A hat chosen after the level started: only a re-dress would show it.
    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 0, 1);
    StartAsTheWinDoes(reward, 0.0f);
    // With no delay, 2.7 s is the same point after take-off at which the hat had arrived.
    harness.Advance(2.7f);
    EXPECT_TRUE(pin.IsUnlocked());
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::none, 3), pin.itemId);
    EXPECT_EQ(reward->characterSkinApply->selectedHat, 0) << "not re-dressed for a pin";
}

TEST_F(SkinRewardTest, ASecondStartBeforeTheFirstReplacesIt) {
    SkinRewardController* reward = PlayLevel(12);
    ASSERT_NE(reward, nullptr);
    StartAsTheWinDoes(reward, 0.2f);
    StartAsTheWinDoes(reward, 1.0f);
    // At 0.5 s the first start (0.2 s) would already show the icon, while the second (1.0 s) is
    // still waiting. The next advance reaches 1.1 s, just past the second.
    harness.Advance(0.5f);
    EXPECT_FALSE(reward->skinItem->activeSelf()) << "the earlier start was cancelled";
    harness.Advance(0.6f);
    EXPECT_TRUE(reward->skinItem->activeSelf());
}

}  // namespace
}  // namespace ph
