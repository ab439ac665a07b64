#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace ph::fuzz {

// In Target's own namespace, not the unnamed one, so that gtest finds it.
void PrintTo(const Target& target, std::ostream* os) {
    *os << target.name;
}

namespace {

// Every input kept under tests/fuzz/corpus/<target>/ (seeds, and every input
// that ever crashed a loader) goes through the same entry point the fuzzer
// uses, on every build and with any compiler. A crash here is a loader that
// broke again; under `scripts/test --sanitize` so is undefined behaviour.
class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputIsHandled) {
    const Target& target = GetParam();
    std::filesystem::path folder = std::filesystem::path(PINHAVEN_FUZZ_CORPUS) / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus of " << target.name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(Targets()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace ph::fuzz
