#pragma once

#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

namespace ph {

// One analytics event as it was handed to the client.
struct AnalyticsEventRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsEventRecord&) const = default;
};

}  // namespace ph
