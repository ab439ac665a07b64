#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ph {

// One parameter of an analytics event: a name and a text, integer or
// floating-point value.
struct AnalyticsParameter {
    using Value = std::variant<std::string, long long, double>;

    std::string name;
    Value value;

    static AnalyticsParameter Text(std::string_view name, std::string_view value) {
        return {std::string(name), std::string(value)};
    }
    static AnalyticsParameter Integer(std::string_view name, long long value) {
        return {std::string(name), value};
    }
    static AnalyticsParameter Number(std::string_view name, double value) {
        return {std::string(name), value};
    }

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace ph
