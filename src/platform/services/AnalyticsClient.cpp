/*
 * Turns dependency statuses into text and back through one shared table, and fetches the analytics
 * client from the services module.
 */
#include "platform/services/AnalyticsClient.h"

#include <array>
#include <utility>

#include "platform/services/ServicesModule.h"

namespace ph {
namespace {
// The size must match the entries: one too many does not compile, while one too few leaves a last
// pair with a null name, which the lookup by name would then read.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [s, name] : kNames) {
        if (s == status) return name;
    }
    return "UnavailableOther";
}

DependencyStatus DependencyStatusFromName(std::string_view name) {
    for (const auto& [s, n] : kNames) {
        if (name == n) return s;
    }
    // Matching is exact, including case, so "available" ends here just as an empty name does.
    return DependencyStatus::UnavailableOther;
}

AnalyticsClient& AnalyticsClient::Current() {
    return ServicesModule::Get().analytics();
}

}  // namespace ph
