#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace ph {

// Range-checked reads of JSON numbers. Asset files and driver commands are
// outside input: a number the target type cannot hold (1e39 for a float,
// 4294967296 for an int, an infinity from "1e400") is refused, never
// converted into something else.
inline bool JsonToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

inline bool JsonToDouble(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

template <class T>
bool JsonToInt(const nlohmann::json& v, T& out) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (!std::in_range<T>(u)) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (!std::in_range<T>(i)) return false;
        out = static_cast<T>(i);
        return true;
    }
    return false;
}

// A float within [lo, hi]; false (and `out` untouched) otherwise.
inline bool JsonToFloatIn(const nlohmann::json& v, float lo, float hi, float& out) {
    float f = 0.0f;
    if (!JsonToFloat(v, f) || f < lo || f > hi) return false;
    out = f;
    return true;
}

}  // namespace ph
