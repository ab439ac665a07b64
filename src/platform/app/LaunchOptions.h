#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/time/Calendar.h"

namespace ph {

// The command line. Every option the game knows is listed in LaunchOptions.cpp
// with whether it takes a value; anything else is an error.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> seed;
    std::optional<CalendarDate> date;
    std::optional<int> startScene;
    std::optional<float> runSeconds;

    std::map<std::string, std::string> values;  // every option given with a value, by name
    std::set<std::string> flags;                // every option given without a value
    std::vector<std::string> positional;

    bool Has(const std::string& name) const { return flags.count(name) || values.count(name); }
    std::optional<std::string> Value(const std::string& name) const;

    // Empty (with `error`) on an unknown option, a missing value or a bad number or date.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    static std::string Usage();
};

}  // namespace ph
