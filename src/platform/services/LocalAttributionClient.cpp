/*
 * Writes each attribution call as a JSON line to the journal and keeps a matching record in memory
 * for TakeEvents. Plain events carry a name, while ad revenue also carries its full report. Lines
 * are appended during the call, and delivery waits for Tick.
 */
#include "platform/services/LocalAttributionClient.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace ph {

LocalAttributionClient::LocalAttributionClient(std::unique_ptr<EventJournal> journal,
                                               std::string appId, std::string devKey)
    : journal_(std::move(journal)), appId_(std::move(appId)), devKey_(std::move(devKey)) {
    // Either value missing is enough for the warning, which changes nothing about how events are
    // handled.
    if (devKey_.empty() || appId_.empty()) {
        Log::Warning(
            "The attribution client has no account in the service settings; "
            "its events are only kept locally");
    }
}

void LocalAttributionClient::SendEvent(std::string_view name) {
    nlohmann::ordered_json line;
    line["event"] = name;
    journal_->Append(std::move(line));
    Keep({std::string(name), std::nullopt});
}

void LocalAttributionClient::ReportAdRevenue(const AdRevenueReport& report) {
    nlohmann::ordered_json line;
    line["event"] = AttributionEventRecord::kAdRevenue;
    line["network"] = report.networkName;
    line["mediation"] = report.mediationKind;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    // Starting from an explicit object makes a report without extras write {} instead of null.
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [key, value] : report.extra) extra[key] = value;
    line["extra"] = std::move(extra);
    journal_->Append(std::move(line));
    Keep({AttributionEventRecord::kAdRevenue, report});
}

void LocalAttributionClient::Keep(AttributionEventRecord record) {
    // At the limit the oldest record makes way for the new one; its journal line was appended
    // before Keep was called.
    if (untaken_.size() >= kMaxUntaken) untaken_.pop_front();
    untaken_.push_back(std::move(record));
}

void LocalAttributionClient::Tick() {
    journal_->Deliver();
}

std::vector<AttributionEventRecord> LocalAttributionClient::TakeEvents() {
    std::vector<AttributionEventRecord> out(std::make_move_iterator(untaken_.begin()),
                                            std::make_move_iterator(untaken_.end()));
    // The records were moved from, so the emptied shells must go before new ones are added.
    untaken_.clear();
    return out;
}

}  // namespace ph
