// The driver's "review" command: what the game asked of the store's review
// client in this run, so a script can see that the review flow was requested
// and launched.

#include <cmath>

#include "platform/automation/AutomationRegistry.h"
#include "platform/services/LocalReviewClient.h"
#include "platform/services/ServicesModule.h"

namespace ph {
namespace {

double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

[[maybe_unused]] const bool kRegistered = AutomationRegistry::AddCommand(
    "review", [](const nlohmann::json&, nlohmann::json& answer, std::string&) {
        const LocalReviewClient& client = ServicesModule::Get().localReview();
        nlohmann::json requests = nlohmann::json::array();
        for (const LocalReviewClient::Request& r : client.requests()) {
            requests.push_back({{"time", Rounded(r.time)},
                                {"info", r.infoId},
                                {"error", ReviewErrorName(r.error)}});
        }
        nlohmann::json launches = nlohmann::json::array();
        for (const LocalReviewClient::Launch& l : client.launches()) {
            launches.push_back({{"time", Rounded(l.time)},
                                {"info", l.infoId},
                                {"error", ReviewErrorName(l.error)}});
        }
        answer["requests"] = std::move(requests);
        answer["launches"] = std::move(launches);
        return true;
    });

}  // namespace
}  // namespace ph
