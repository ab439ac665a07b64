#pragma once

#include <optional>
#include <string>

#include "platform/services/AttributionClient.h"

namespace ph {

// One call into the attribution client: an event by name, or (named
// "ad_revenue") a paid ad impression.
struct AttributionEventRecord {
    static constexpr const char* kAdRevenue = "ad_revenue";

    std::string name;
    std::optional<AdRevenueReport> adRevenue;

    bool operator==(const AttributionEventRecord&) const = default;
};

}  // namespace ph
