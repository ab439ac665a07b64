/*
 * Runs LocalRemoteConfigClient against JSON files in temporary folders and checks the status,
 * failure reason and values it reports after each fetch. FetchRun keeps a harness and a client
 * together: a fetch is started, frames are stepped and the client ticked until the callback
 * arrives, and the result is activated only on success. One test gives each document to a fresh
 * client; the other takes a single client through a chain of outcomes, where each step relies on
 * the state left by the one before.
 */
#include "platform/services/LocalRemoteConfigClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "platform/app/HeadlessHarness.h"
#include "support/TestPaths.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Fetches once from a client over `file` and runs frames until the fetch ends.
struct FetchRun {
    HeadlessHarness harness;
    LocalRemoteConfigClient client;
    // Read by the client through a lambda that holds `this`, so a test can flip it between
    // fetches. A copied or moved FetchRun would have a client still reading the old object.
    bool reachable = true;
    explicit FetchRun(const fs::path& file, FetchOutcome outcome = FetchOutcome::Success)
        : client(file, 0.5f, outcome, 60.0f, [this] { return reachable; }) {}

    // Returns whether the callback came within 3000 frames, not whether the fetch succeeded;
    // callers check the status themselves.
    bool Fetch() {
        bool done = false;
        client.FetchAsync(0.0, [&] { done = true; });
        EXPECT_EQ(client.info().lastFetchStatus, LastFetchStatus::Pending);
        // The file is read on a worker thread: past the latency, real time is
        // given for it too.
        for (int frame = 0; frame < 3000 && !done; ++frame) {
            harness.Step(1);
            client.Tick();
            if (frame > 60) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed fetch activates nothing, so GetValue afterwards shows what was active before
        // it.
        if (client.info().lastFetchStatus == LastFetchStatus::Success) {
            client.ActivateAsync(nullptr);
            client.Tick();
        }
        return done;
    }
};

// A value of the wrong type is dropped alone and the fetch still succeeds, while a malformed
// document fails as a whole. The "too large" text is valid JSON of 307208 bytes, so its size is
// what gets it refused.
TEST(LocalRemoteConfigClientTest, TheServerFileIsCheckedBeforeItsValuesAreServed) {
    struct Case {
        const char* name;
        std::string text;
        LastFetchStatus status;
        std::string interval;  // the value served for "interval_between_two_inter"
    };
    const Case cases[] = {
        {"texts", R"({"interval_between_two_inter":"30","AOA_enable":"0"})",
         LastFetchStatus::Success, "30"},
        {"a number is not a text", R"({"interval_between_two_inter":30,"AOA_enable":"0"})",
         LastFetchStatus::Success, ""},
        {"not an object", R"(["interval_between_two_inter","30"])", LastFetchStatus::Failure, ""},
        {"not JSON", R"({"interval_between_two_inter":"30")", LastFetchStatus::Failure, ""},
        {"too large", R"({"k":")" + std::string(300 * 1024, 'x') + R"("})",
         LastFetchStatus::Failure, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::path file = dir.path() / "server.json";
        Write(file, c.text);
        FetchRun run(file);
        ASSERT_TRUE(run.Fetch());
        EXPECT_EQ(run.client.info().lastFetchStatus, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(run.client.info().lastFetchFailureReason, FetchFailureReason::Error);
        }
        EXPECT_EQ(run.client.GetValue("interval_between_two_inter"), c.interval);
    }
}

TEST(LocalRemoteConfigClientTest, OutcomesNetworkAndTheServerWrittenThrough) {
    test::TempDir dir;
    // The folder is absent as well as the file, so the first SetServerValue has to create both.
    fs::path file = dir.path() / "missing" / "server.json";
    FetchRun run(file);
    ASSERT_TRUE(run.Fetch()) << "a missing file is a server with no values";
    EXPECT_EQ(run.client.info().lastFetchStatus, LastFetchStatus::Success);

    ASSERT_TRUE(run.client.SetServerValue("AOA_start_session", "3", nullptr));
    EXPECT_TRUE(fs::exists(file));
    // A second client over the same path reads the value back, which proves it reached the disk
    // and not just the first client's memory.
    EXPECT_EQ(LocalRemoteConfigClient(file, 0, FetchOutcome::Success, 0, nullptr)
                  .ServerValues()
                  .at("AOA_start_session"),
              "3");
    EXPECT_EQ(run.client.GetValue("AOA_start_session"), "") << "not before a fetch";

    run.client.SetNextOutcome(FetchOutcome::Throttled);
    ASSERT_TRUE(run.Fetch());
    EXPECT_EQ(run.client.info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_FALSE(run.client.info().throttledEndTime.empty());
    EXPECT_EQ(run.client.GetValue("AOA_start_session"), "");

    run.reachable = false;
    ASSERT_TRUE(run.Fetch()) << "the next-fetch outcome holds once only";
    EXPECT_EQ(run.client.info().lastFetchFailureReason, FetchFailureReason::Error);

    run.reachable = true;
    ASSERT_TRUE(run.Fetch());
    EXPECT_EQ(run.client.info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(run.client.GetValue("AOA_start_session"), "3");
}

}  // namespace
}  // namespace ph
