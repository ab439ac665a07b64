// Hostile level files given to the real game binary with --assets: each is
// refused with an error naming the file and the place, and the process ends
// normally instead of being killed (abort, stack overflow, out of memory).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "support/HostileAssets.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {

// All levels go to one run of the checker, so it has to carry on after each refusal to name the
// later ones, and a crash on any of them fails the whole test.
TEST(HostileLevelEndToEndTest, TheLevelCheckerRefusesEachAndEndsNormally) {
    TempDir assets("pinhaven-hostile-levels");
    // The fixtures are copied so that the big files are generated in the temporary directory and
    // not among the sources.
    std::filesystem::copy(FixturesRoot() / "hostile", assets.path(),
                          std::filesystem::copy_options::recursive);
    WriteBigHostileAssets(assets.path());
    TempDir data;
    struct Case {
        const char* level;
        const char* errorNames;
    };
    // Each text is searched for as a substring. The entry for doubling_11 stops at
    // "root.children[", which accepts any child index there.
    const std::vector<Case> cases = {
        {"body_far_away", "maps/body_far_away.json: root.children[0].position"},
        {"body_turned_1e39", "maps/body_turned_1e39.json: root.children[0].rotation"},
        {"body_negative_damping",
         "maps/body_negative_damping.json: root.children[0].components[0]"},
        {"layer_2_pow_32", "maps/layer_2_pow_32.json: root.children[0].layer"},
        {"sprite_huge", "maps/sprite_huge.json: root.components[0].fields.sprite"},
        {"deep_children", "maps/deep_children.json: line 1"},
        {"deep_brackets", "maps/deep_brackets.json: line 1"},
        {"chain_0", "maps/chain_0.json: root.children[1].template"},
        {"doubling_0", "maps/doubling_0.json: root.children[0].template"},
        {"doubling_11", "maps/doubling_11.json: root.children["},
        {"wide", "maps/wide.json: root.children[9]"},
        {"tall_0", "maps/tall_0.json: root.children[0]"},
    };
    std::vector<std::string> args = {"--assets", assets.path().string(), "--data-dir",
                                     data.path().string(), "--check-levels"};
    for (const Case& c : cases) args.push_back(c.level);
    DriverProcess::Result run = DriverProcess::RunToEnd(args);
    // Asserted, not expected, because the exit code is dereferenced next.
    ASSERT_TRUE(run.exitCode.has_value()) << "killed by a signal or hung:\n" << run.err;
    EXPECT_NE(*run.exitCode, 0) << "refused levels fail the check";
    std::ifstream logFile(data.path() / "pinhaven.log");
    // An error counts wherever it was written: standard output, standard error or the log file. A
    // log that could not be opened adds nothing.
    std::string said = run.out + run.err + std::string(std::istreambuf_iterator<char>(logFile), {});
    for (const Case& c : cases) {
        EXPECT_NE(said.find(c.errorNames), std::string::npos) << c.level << ":\n"
                                                              << said.substr(0, 4000);
    }
}

}  // namespace
}  // namespace ph::test
