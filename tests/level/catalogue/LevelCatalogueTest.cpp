/*
 * Checks which level template a level number leads to, first by asking the catalogue directly,
 * then by loading the play scene and looking for the instantiated level. Both use the same fixture
 * folder, and the scene tests set the stored level before loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "level/catalogue/LevelConfigs.h"
#include "level/catalogue/LevelManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

const auto kRoot = test::FixturesRoot() / "level" / "catalogue";

// Level numbers count from 1; the lookup takes an index from 0, hence the subtraction in the test.
struct Pick {
    int levelNumber;
    const char* templateName;
};

// Found by the test framework through its argument type, so failures show readable text instead of
// raw bytes.
void PrintTo(const Pick& pick, std::ostream* os) {
    *os << "level " << pick.levelNumber << " plays " << pick.templateName;
}

class CatalogueRule : public ::testing::TestWithParam<Pick> {};

// Past the list, offset = level - 41. Each seventh offset after 0 takes the room-target pool at
// (offset / 7) % 3, others the ordinary pool at offset % 20. Level 62 has offset 21, so 3 % 3
// gives target_0; level 68 has offset 27, giving pool_07.
TEST_P(CatalogueRule, FollowsTheListThenThePoolsByOffset) {
    HeadlessHarness harness({.extraAssetRoots = {kRoot}});
    auto configs = AssetDatabase::Get().Load<LevelConfigs>("worked_example");
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->GetCurrentLevelTemplateName(GetParam().levelNumber - 1),
              GetParam().templateName);
}

// The list holds 40 levels, the ordinary pool 20 and the room-target pool 3.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, CatalogueRule,
    ::testing::Values(Pick{1, "list_00"}, Pick{40, "list_39"}, Pick{41, "pool_00"},
                      Pick{42, "pool_01"}, Pick{47, "pool_06"}, Pick{48, "target_1"},
                      Pick{49, "pool_08"}, Pick{55, "target_2"}, Pick{61, "pool_00"},
                      Pick{62, "target_0"}, Pick{68, "pool_07"}),
    [](const auto& param) { return "Level" + std::to_string(param.param.levelNumber); });

TEST(LevelManagerTest, LoadsTheCatalogueLevelAndASpecialMapForOneLoadOnly) {
    HeadlessHarness harness({.extraAssetRoots = {kRoot}});
    UserData::level(2);
    LevelManager::specialMapName = "map_story_court";
    ASSERT_TRUE(harness.LoadScenePath("scenes/play"));
    EXPECT_NE(harness.Find("map_story_court(Clone)"), nullptr);
    // The load uses the name up, which is why the replay below returns to the stored level.
    EXPECT_TRUE(LevelManager::specialMapName.empty());

    ASSERT_TRUE(harness.LoadScenePath("scenes/play"));  // a replay
    EXPECT_EQ(harness.Find("map_story_court(Clone)"), nullptr);
    EXPECT_NE(harness.Find("second(Clone)"), nullptr);
}

TEST(LevelManagerTest, AnEmptyRoomTargetPoolFallsBackToTheOrdinaryPoolWithAWarning) {
    HeadlessHarness harness({.extraAssetRoots = {kRoot}});
    UserData::level(9);  // offset 7 past a one-level list: a room-target level
    ASSERT_TRUE(harness.LoadScenePath("scenes/play"));
    EXPECT_NE(harness.Find("second(Clone)"), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "room-target pool is empty"));
}

}  // namespace
}  // namespace ph
