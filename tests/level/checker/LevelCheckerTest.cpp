// The level checker plays small fixture levels through the real play scene
// and frame loop, every order of their pins.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "level/checker/LevelChecker.h"
#include "platform/assets/AssetDatabase.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

std::filesystem::path Fixtures() {
    return test::FixturesRoot() / "level" / "checker";
}

struct Case {
    const char* level;
    int pins;
    long orders, wins, losses, undecided;
    std::vector<std::string> winningOrder;
    bool wonWithoutPull;
    bool failed;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.level;
}

class LevelCheckerCases : public ::testing::TestWithParam<Case> {};

TEST_P(LevelCheckerCases, CountsEveryOrderOfPulls) {
    const Case& c = GetParam();
    LevelCheckResult r = LevelChecker::CheckLevel(c.level, Fixtures(), 1);
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_EQ(r.pins, c.pins);
    EXPECT_EQ(r.orders, c.orders);
    EXPECT_EQ(r.wins, c.wins);
    EXPECT_EQ(r.losses, c.losses);
    EXPECT_EQ(r.undecided, c.undecided);
    EXPECT_EQ(r.winningOrder, c.winningOrder);
    EXPECT_EQ(r.wonWithoutPull, c.wonWithoutPull);
    EXPECT_EQ(r.Failed(), c.failed);
    EXPECT_FALSE(r.pruned);
    EXPECT_GT(r.simSeconds, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelCheckerCases,
    ::testing::Values(
        // The blocked floor pin only shakes: pulled first, the balls never fall.
        Case{"crossing", 2, 2, 1, 0, 1, {"PinLock", "PinFloor"}, false, false},
        // A judged story map whose only order wins: it must be losable too.
        Case{"judged_one_way", 1, 1, 1, 0, 0, {"PinHold"}, false, true},
        // Every order lets the poison through the gate.
        Case{"poison_only", 1, 1, 0, 1, 0, {}, false, true},
        // Nothing holds the balls: won before any pull, which fails the level.
        Case{"no_pull_needed", 1, 1, 1, 0, 0, {"PinAside"}, true, true},
        // Once a result shows, the rest of an order is not played: six orders
        // are covered by fewer plays, and only water-then-left wins.
        Case{"three_pins", 3, 6, 1, 5, 0, {"PinWater", "PinLeft"}, false, false}),
    [](const auto& param) { return std::string(param.param.level); });

TEST(LevelChecker, WorkerProcessesFindWhatOneProcessFinds) {
    LevelCheckResult one = LevelChecker::CheckLevel("three_pins", Fixtures(), 1);
    LevelCheckResult two = LevelChecker::CheckLevel("three_pins", Fixtures(), 2);
    EXPECT_EQ(two.orders, one.orders);
    EXPECT_EQ(two.replays, one.replays);
    EXPECT_EQ(two.wins, one.wins);
    EXPECT_EQ(two.losses, one.losses);
    EXPECT_EQ(two.undecided, one.undecided);
    EXPECT_EQ(two.winningOrder, one.winningOrder);
    EXPECT_NEAR(two.simSeconds, one.simSeconds, 1e-6);
}

TEST(LevelChecker, MissingLevelFailsToLoad) {
    LevelCheckResult r = LevelChecker::CheckLevel("no_such_level", Fixtures(), 1);
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(r.Failed());
    EXPECT_NE(r.error.find("no_such_level"), std::string::npos) << r.error;
}

TEST(LevelChecker, JsonReportAndExitCode) {
    testing::internal::CaptureStdout();
    int good = LevelChecker::Run({{"crossing"}, Fixtures(), 1, true});
    std::string goodText = testing::internal::GetCapturedStdout();
    EXPECT_EQ(good, 0);
    nlohmann::json report = nlohmann::json::parse(goodText, nullptr, false);
    ASSERT_TRUE(report.is_object()) << goodText;
    ASSERT_EQ(report["levels"].size(), 1u);
    const nlohmann::json& level = report["levels"][0];
    EXPECT_EQ(level["name"], "crossing");
    EXPECT_EQ(level["pins"], 2);
    EXPECT_EQ(level["orders"], 2);
    EXPECT_EQ(level["wins"], 1);
    EXPECT_EQ(level["losses"], 0);
    EXPECT_EQ(level["undecided"], 1);
    EXPECT_EQ(level["pruned"], false);
    EXPECT_EQ(level["winning_order"], nlohmann::json::array({"PinLock", "PinFloor"}));
    EXPECT_GT(level["sim_seconds"].get<double>(), 0.0);
    EXPECT_GT(level["wall_seconds"].get<double>(), 0.0);
    EXPECT_GT(report["sim_seconds_per_wall_second"].get<double>(), 0.0);

    // One failing level among good ones fails the run; a missing one too.
    testing::internal::CaptureStdout();
    int bad = LevelChecker::Run({{"crossing", "poison_only"}, Fixtures(), 1, false});
    std::string badText = testing::internal::GetCapturedStdout();
    EXPECT_NE(bad, 0);
    EXPECT_NE(badText.find("poison_only"), std::string::npos);
    EXPECT_NE(badText.find("no winning order"), std::string::npos) << badText;
    testing::internal::CaptureStdout();
    EXPECT_NE(LevelChecker::Run({{"no_such_level"}, Fixtures(), 1, true}), 0);
    testing::internal::GetCapturedStdout();
}

// The crossing level with its totals left at 0/0: whatever arrives first
// would win it, so the check fails it, though an order "wins".
TEST(LevelChecker, ALevelThatCountsNothingToWinFails) {
    testing::internal::CaptureStdout();
    const int code = LevelChecker::Run({{"crossing", "counts_nothing"}, Fixtures(), 1, false});
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(code, 0);
    const size_t line = text.find("counts_nothing");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_NE(text.find("FAIL: nothing is counted to win", line), std::string::npos) << text;
    EXPECT_EQ(text.find("FAIL", 0), text.find("FAIL", line)) << "crossing itself passes: " << text;
}

// A level's hints are its checker-proven winning orders: a file whose hints
// are not fails the check, and --write-hints puts the proven ones in.
TEST(LevelChecker, HintsThatAreNotTheWinningOrdersFailAndTheToolWritesTheProvenOnes) {
    // A directory of its own: the suite may run in several trees at once.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ph-hint-fixture-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::filesystem::create_directories(dir / "maps");
    std::filesystem::copy_file(Fixtures() / "maps" / "crossing_stale_hint.json",
                               dir / "maps" / "crossing_stale_hint.json");
    LevelCheckResult stale = LevelChecker::CheckLevel("crossing_stale_hint", dir, 1);
    EXPECT_TRUE(stale.staleHints);
    EXPECT_TRUE(stale.Failed());
    EXPECT_EQ(stale.winningOrders, (std::vector<std::string>{"PinLock PinFloor"}));

    EXPECT_EQ(LevelChecker::WriteHints({{"crossing_stale_hint"}, dir, 1, false, false}), 0);
    AssetDatabase::Get().ClearCache();
    LevelCheckResult written = LevelChecker::CheckLevel("crossing_stale_hint", dir, 1);
    EXPECT_FALSE(written.staleHints);
    EXPECT_FALSE(written.hintsMissing);
    EXPECT_FALSE(written.Failed());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ph
