#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ph {

// One paid ad impression as the attribution service is told of it.
struct AdRevenueReport {
    std::string networkName;
    std::string mediationKind;  // the mediation SDK in use
    double revenue = 0.0;
    std::string currency;
    std::map<std::string, std::string> extra;  // further text values by key

    bool operator==(const AdRevenueReport&) const = default;
};

// The attribution service's client: install attribution, milestone events and
// ad revenue. It is started with its account identity by its own start-up;
// game code only sends. Neither call returns anything.
class AttributionClient {
  public:
    virtual ~AttributionClient() = default;

    // An event by name with no values.
    virtual void SendEvent(std::string_view name) = 0;
    virtual void ReportAdRevenue(const AdRevenueReport& report) = 0;

    // The attribution client of the running engine (see ServicesModule).
    static AttributionClient& Current();
};

}  // namespace ph
