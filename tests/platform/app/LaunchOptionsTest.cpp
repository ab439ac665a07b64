/*
 * Checks what LaunchOptions::Parse makes of option values: each bad argument list must yield no
 * options and an error holding a given fragment, and a good pair of counts must come back as the
 * strings passed in. The bad lists are rows of one table, run as separate tests under their own
 * names.
 */
#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ph {
namespace {

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* errorSays;
};

// Found by googletest through the namespace of BadArguments. The quotes show where each argument
// starts and ends: the first row prints as "--jobs" "2x".
void PrintTo(const BadArguments& bad, std::ostream* os) {
    const char* gap = "";
    for (const std::string& arg : bad.args) {
        *os << gap << '"' << arg << '"';
        gap = " ";
    }
}

class RefusedLaunchOptions : public ::testing::TestWithParam<BadArguments> {};

TEST_P(RefusedLaunchOptions, AreRefusedWithAClearError) {
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorSays), std::string::npos) << error;
}

// The counts fail in different ways: 2x starts with a valid digit, so the whole text must be read,
// and 99999999999 exceeds a 32-bit integer as well as the limit of 256.
INSTANTIATE_TEST_SUITE_P(
    Counts, RefusedLaunchOptions,
    ::testing::Values(
        BadArguments{
            "JobsNotANumber", {"--jobs", "2x"}, "--jobs needs a whole number from 1 to 256"},
        BadArguments{"JobsZero", {"--jobs", "0"}, "--jobs needs"},
        BadArguments{"JobsNegative", {"--jobs", "-3"}, "--jobs needs"},
        BadArguments{"JobsTooMany", {"--jobs", "99999999999"}, "--jobs needs"},
        BadArguments{"LevelsAWord", {"--levels", "five"}, "--levels needs a whole number"},
        BadArguments{"LevelsEmpty", {"--levels", ""}, "--levels needs"},
        BadArguments{"LevelsFraction", {"--levels", "3.5"}, "--levels needs"},
        BadArguments{"AfterNaN", {"--after", "nan"}, "--after needs a number of seconds"},
        BadArguments{"RunSecondsInfinite", {"--run-seconds", "inf"}, "--run-seconds needs"},
        BadArguments{
            "RendererUnknown", {"--renderer", "vulkan"}, "--renderer needs auto, gpu or software"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LaunchOptionsTest, SoundCountsAreTaken) {
    std::string error;
    auto options = LaunchOptions::Parse({"--jobs", "4", "--levels", "12"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->Value("jobs"), "4");
    EXPECT_EQ(options->Value("levels"), "12");
}

}  // namespace
}  // namespace ph
