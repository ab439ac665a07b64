/*
 * Turns each logged event into a JSON line for the journal and a record kept in memory for
 * TakeEvents. The LogEvent overloads build a record and hand it to Record, which does both steps.
 * Dependency checks wait in a list with a due time on the unscaled clock. Tick answers those that
 * are due and then lets the journal deliver, so neither moves on unless Tick is called.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "platform/app/Time.h"

namespace ph {

LocalAnalyticsClient::LocalAnalyticsClient(std::unique_ptr<EventJournal> journal,
                                           DependencyStatus dependencyStatus,
                                           float dependencySeconds)
    : journal_(std::move(journal)),
      dependencyStatus_(dependencyStatus),
      dependencySeconds_(dependencySeconds) {}

void LocalAnalyticsClient::LogEvent(std::string_view name) {
    Record({std::string(name), {}});
}

void LocalAnalyticsClient::LogEvent(std::string_view name, std::string_view parameterName,
                                    std::string_view parameterValue) {
    Record({std::string(name), {AnalyticsParameter::Text(parameterName, parameterValue)}});
}

void LocalAnalyticsClient::LogEvent(std::string_view name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    Record({std::string(name), parameters});
}

void LocalAnalyticsClient::Record(AnalyticsEventRecord event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : event.parameters) {
        nlohmann::ordered_json value;
        // Assigning the variant's held type directly keeps its JSON kind, so text becomes a string
        // and a number stays a number.
        std::visit([&value](const auto& v) { value = v; }, p.value);
        params.push_back(nlohmann::ordered_json::array({p.name, value}));
    }
    line["params"] = std::move(params);
    journal_->Append(std::move(line));
    // Dropping the oldest before adding keeps at most kMaxUntaken records. The dropped event's
    // journal line has already been appended.
    if (untaken_.size() >= kMaxUntaken) untaken_.pop_front();
    untaken_.push_back(std::move(event));
}

void LocalAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    checks_.push_back({Time::unscaledTimeAsDouble() + dependencySeconds_, std::move(done)});
}

void LocalAnalyticsClient::Tick() {
    double now = Time::unscaledTimeAsDouble();
    // Due checks leave checks_ before any callback runs, so a callback may start another check
    // without disturbing this loop.
    std::vector<PendingCheck> due;
    for (auto it = checks_.begin(); it != checks_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = checks_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingCheck& c : due) {
        // The status is read now, so a SetDependencyStatus made during the wait decides the
        // answer.
        if (c.done) c.done(dependencyStatus_);
    }
    journal_->Deliver();
}

std::vector<AnalyticsEventRecord> LocalAnalyticsClient::TakeEvents() {
    std::vector<AnalyticsEventRecord> out(std::make_move_iterator(untaken_.begin()),
                                          std::make_move_iterator(untaken_.end()));
    untaken_.clear();
    return out;
}

}  // namespace ph
