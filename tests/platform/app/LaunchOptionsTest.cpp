#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ph {
namespace {

struct BadArguments {
    std::vector<std::string> args;
    const char* errorSays;
};

class RefusedLaunchOptions : public ::testing::TestWithParam<BadArguments> {};

TEST_P(RefusedLaunchOptions, AreRefusedWithAClearError) {
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorSays), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RefusedLaunchOptions,
    ::testing::Values(BadArguments{{"--jobs", "2x"}, "--jobs needs a whole number from 1 to 256"},
                      BadArguments{{"--jobs", "0"}, "--jobs needs"},
                      BadArguments{{"--jobs", "-3"}, "--jobs needs"},
                      BadArguments{{"--jobs", "99999999999"}, "--jobs needs"},
                      BadArguments{{"--levels", "five"}, "--levels needs a whole number"},
                      BadArguments{{"--levels", ""}, "--levels needs"},
                      BadArguments{{"--levels", "3.5"}, "--levels needs"},
                      BadArguments{{"--after", "nan"}, "--after needs a number of seconds"},
                      BadArguments{{"--run-seconds", "inf"}, "--run-seconds needs"}));

TEST(LaunchOptionsTest, SoundCountsAreTaken) {
    std::string error;
    auto options = LaunchOptions::Parse({"--jobs", "4", "--levels", "12"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->Value("jobs"), "4");
    EXPECT_EQ(options->Value("levels"), "12");
}

}  // namespace
}  // namespace ph
