/*
 * Checks that events given to the local analytics and attribution clients reach their JSON line
 * logs, or stay in memory when the preference store does. An event goes into the client's journal
 * at the call, is written to the log by a later frame or at the end of the run, and can be taken
 * separately through TakeEvents. With FileRun the store is opened in a temporary directory first,
 * and the harness is then told to keep it, so the logs can be read from there. The dependency
 * check is tested on the same frame loop.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/HeadlessHarness.h"
#include "platform/services/LocalAttributionClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestPaths.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // Parses strictly: a broken line throws and fails the test instead of being passed over.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A run whose preference store is a file: the clients then keep their
// events beside it, in the data directory.
struct FileRun {
    test::TempDir dir;
    FileRun() { PreferenceStore::OpenCurrent(dir.path()); }
    // The body of the destructor runs before the members are destroyed, so the store is closed
    // while its directory still exists.
    ~FileRun() { PreferenceStore::CloseCurrent(); }
    static HarnessOptions Options() {
        HarnessOptions o;
        // Must be passed to the harness; the run with default options below keeps its events in
        // memory.
        o.keepCurrentStore = true;
        return o;
    }
};

TEST(LocalAnalyticsClientTest, EventsAreWrittenAsJsonLinesInTheDataDirectory) {
    // Declared outside the inner block, so the directory outlives the harness and the log can be
    // read after the run has ended.
    FileRun files;
    {
        HeadlessHarness harness(FileRun::Options());
        AnalyticsClient& analytics = AnalyticsClient::Current();
        analytics.LogEvent("popup_skin_show");
        analytics.LogEvent("lose_level", "level", "7");
        analytics.LogEvent("ad_impression", {AnalyticsParameter::Text("ad_format", "INTER"),
                                             AnalyticsParameter::Number("value", 0.012),
                                             AnalyticsParameter::Integer("12", 95)});
        AttributionClient::Current().SendEvent("af_inters");
        AttributionClient::Current().ReportAdRevenue(
            {"LocalAdNetwork", "kind", 0.012, "USD", {{"value", "0.0120"}}});
        fs::path log = files.dir.path() / EventJournal::LogFileName("analytics");
        EXPECT_TRUE(Lines(log).empty()) << "delivered by the client, not inside the call";
        harness.Step(1);

        auto lines = Lines(log);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["event"], "popup_skin_show");
        // An event without parameters still has the field, as an empty array, so readers of the
        // log need no special case.
        EXPECT_EQ(lines[0]["params"], nlohmann::json::array());
        EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([["level","7"]])"));
        // Parameters are an array of pairs, which keeps their order, and text, decimal and whole
        // numbers keep their own JSON types.
        EXPECT_EQ(lines[2]["params"],
                  nlohmann::json::parse(R"([["ad_format","INTER"],["value",0.012],["12",95]])"));
        EXPECT_LT(lines[0]["seq"].get<int>(), lines[2]["seq"].get<int>());
        EXPECT_TRUE(lines[0]["time"].is_string());

        auto attribution = Lines(files.dir.path() / EventJournal::LogFileName("attribution"));
        ASSERT_EQ(attribution.size(), 2u);
        EXPECT_EQ(attribution[0]["event"], "af_inters");
        EXPECT_EQ(attribution[1]["event"], "ad_revenue");
        // Extra values stay text, so the trailing zero of "0.0120" is kept where a number would
        // lose it.
        EXPECT_EQ(attribution[1]["extra"]["value"], "0.0120");

        // The automation driver takes what was handed over since its last look.
        auto taken = ServicesModule::Get().localAnalytics().TakeEvents();
        // Writing to the log did not use the events up: they are kept for TakeEvents on their own.
        ASSERT_EQ(taken.size(), 3u);
        EXPECT_EQ(taken[1].name, "lose_level");
        EXPECT_TRUE(ServicesModule::Get().localAnalytics().TakeEvents().empty());
        // Logged after the last frame of the run, so it can be taken at once but is not written
        // until the harness is destroyed.
        analytics.LogEvent("tutorial_step_1_complete");
        taken = ServicesModule::Get().localAnalytics().TakeEvents();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].name, "tutorial_step_1_complete");
        // Each client keeps its own list, so emptying the analytics one left both attribution
        // events in place.
        EXPECT_EQ(ServicesModule::Get().localAttribution().TakeEvents().size(), 2u);
    }
    // The run ended: what it still held is in the log too.
    EXPECT_EQ(Lines(files.dir.path() / EventJournal::LogFileName("analytics")).size(), 4u);
}

TEST(LocalAnalyticsClientTest, ARunWithAStoreInMemoryKeepsItsEventsInMemory) {
    HeadlessHarness harness;
    AnalyticsClient::Current().LogEvent("popup_skin_show");
    harness.Step(1);
    EXPECT_FALSE(ServicesModule::Get().localAnalytics().journal().onDisk());
    EXPECT_FALSE(ServicesModule::Get().localAttribution().journal().onDisk());
    EXPECT_EQ(ServicesModule::Get().localAnalytics().TakeEvents().size(), 1u);
}

TEST(LocalAnalyticsClientTest, TheDependencyCheckAnswersLaterOnTheFrameLoop) {
    HeadlessHarness harness;
    LocalAnalyticsClient& client = ServicesModule::Get().localAnalytics();
    std::vector<DependencyStatus> answers;
    client.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    // The answer must not come from inside the call, so code that asks can finish its own setup
    // first.
    EXPECT_TRUE(answers.empty());
    harness.Advance(1.0f);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});

    client.SetDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
    client.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    harness.Advance(1.0f);
    // Checked before the second answer is read; the count also shows that the first callback was
    // not called again.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_STREQ(DependencyStatusName(answers[1]), "UnavailableUpdateRequired");
}

}  // namespace
}  // namespace ph
