// The developers' tools leave the player's data alone: run without
// --data-dir, with HOME at an empty folder, they create nothing there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

struct ToolCase {
    const char* name;
    std::vector<std::string> args;
};

// Runs each tool to its end as a separate process and then lists what appeared under its home
// folder.
TEST(ToolsEndToEndTest, AToolRunWithoutADataDirectoryLeavesTheHomeFolderEmpty) {
    const ToolCase cases[] = {
        {"check-levels", {"--check-levels", "level_001"}},
        {"autoplay", {"--autoplay", "--levels", "1"}},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so files left by one tool cannot be blamed on the next.
        TempDir temp{"pinhaven-e2e-tool"};
        const std::filesystem::path home = temp.path() / "home";
        std::filesystem::create_directories(home);
        // XDG_DATA_HOME gets no value because on Linux it takes precedence over HOME for user
        // data: an inherited setting could send files to a place this test does not look at.
        DriverProcess::Result run = DriverProcess::RunToEnd(
            c.args, {{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> created;
        // The walk is recursive and also records folders, so even an empty directory made by the
        // tool fails the test.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            created.push_back(entry.path().lexically_relative(home).string());
        }
        EXPECT_TRUE(created.empty()) << "the tool made " << ::testing::PrintToString(created);
        // Guards against an empty pass: a tool that stopped before doing its work would also leave
        // the folder empty, so its output must name the level it handled.
        EXPECT_NE(run.out.find("level_001"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace ph::test
