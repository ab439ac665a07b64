#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

namespace ph {

// The answer of the analytics client's dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableOther", ...
// The status named `name`; UnavailableOther for an unknown name.
DependencyStatus DependencyStatusFromName(std::string_view name);

// The analytics service's client. Logging returns at once: the client has
// taken the event over and delivers it on its own schedule. Names are passed
// exactly as given, also a parameter named by a number.
class AnalyticsClient {
  public:
    virtual ~AnalyticsClient() = default;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view parameterValue) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;

    // Checks (and, where it can, fixes) what the client needs; `done` gets the
    // answer later, on the main thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    // The analytics client of the running engine (see ServicesModule).
    static AnalyticsClient& Current();
};

}  // namespace ph
