#include "level/state/LevelTotalsTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "level/characters/TargetObject.h"
#include "level/state/LevelController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// "totals": nine active counting balls, two of another tag, one room piece,
// one counting ball left inactive, and a container placed inside "Receivers".
TEST(LevelTotalsTool, CountsTheLevelsOwnNodesAndWritesTheTotalsBackIntoItsFile) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "maps");
    std::filesystem::copy_file(test::FixturesRoot() / "level" / "play" / "maps" / "totals.json",
                               dir.path() / "maps" / "totals.json");
    HeadlessHarness harness({.extraAssetRoots = {dir.path()}});

    std::string summary;
    std::string error;
    ASSERT_TRUE(LevelTotalsTool::CountAndWrite("totals", summary, error)) << error;
    EXPECT_EQ(summary,
              "totals: nodeTotalMax 9, nodeTotalWin 7, targetTotalMax 1; container \"Basket\" "
              "needs 7");

    // The file now builds a level with those totals, the hand-set one kept.
    AssetDatabase::Get().ClearCache();
    SceneObject* level = harness.Instantiate("maps/totals");
    ASSERT_NE(level, nullptr) << harness.log().Text();
    auto* controller = level->GetComponent<LevelController>();
    EXPECT_EQ(controller->nodeTotalMax, 9);
    EXPECT_EQ(controller->nodeTotalWin, 7);
    EXPECT_EQ(controller->targetTotalMax, 1);
    EXPECT_EQ(controller->targetTotalWin, 1);
    auto* container = level->GetComponentInChildren<TargetObject>(true);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->targetCompleteCondition, 7);
    EXPECT_EQ(container->targetTagName, "Counted");
}

}  // namespace
}  // namespace ph
