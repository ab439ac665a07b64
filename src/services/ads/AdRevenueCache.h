#pragma once

#include <optional>
#include <string>

namespace ph {

// The running total of ad revenue kept under "TaichiTroasCache", shared by
// the mediated ads and the app-open ad: each paid impression adds to it, and
// once it reaches 0.02 the total is reported ("Total_Ads_Revenue" and
// "ads_revenue_0_02") and starts again from 0.
class AdRevenueCache {
  public:
    AdRevenueCache() = delete;

    static constexpr const char* keyTaichiTroasCache = "TaichiTroasCache";
    static constexpr float kThreshold = 0.02f;
    static constexpr const char* kThresholdText = "0.02";

    // Adds one impression's revenue (writing the "Value previous/current
    // TaichiTroasCache" debug lines); the total when it reached the
    // threshold (the cache is then 0), else empty (the cache holds the total).
    static std::optional<float> Add(double revenue);
    // Logs "Total_Ads_Revenue" and "ads_revenue_0_02" with "value" and "currency".
    static void LogThresholdEvents(float total, const std::string& currencyCode);

    // The shortest text that reads back as the same number ("0.015").
    static std::string NumberText(double value);
    static std::string NumberText(float value);
};

}  // namespace ph
