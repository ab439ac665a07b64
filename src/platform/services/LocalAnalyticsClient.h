#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/AnalyticsClient.h"
#include "platform/services/AnalyticsEventRecord.h"
#include "platform/services/EventJournal.h"

namespace ph {

// The analytics client of a desktop build: every event goes into its durable
// queue at once and is delivered to "analytics-events.jsonl" in the data
// directory, one JSON line per event:
//
//   {"seq":12,"time":"2026-03-07T10:15:02.120Z","event":"lose_level","params":[["level","7"]]}
//
// Parameter values keep their kind: text as JSON strings, integers and
// floating-point numbers as JSON numbers. The dependency check answers with
// the status of the settings after a short delay.
class LocalAnalyticsClient : public AnalyticsClient {
  public:
    LocalAnalyticsClient(std::unique_ptr<EventJournal> journal, DependencyStatus dependencyStatus,
                         float dependencySeconds);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

    // Answers the dependency checks that are due and delivers the queue.
    void Tick();

    // --- for the automation driver and tests ---
    // The events handed over since the last call, oldest first.
    std::vector<AnalyticsEventRecord> TakeEvents();
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
    EventJournal& journal() { return *journal_; }

    // The most events kept for TakeEvents; older ones are dropped first.
    static constexpr size_t kMaxUntaken = 10000;

  private:
    void Record(AnalyticsEventRecord event);

    struct PendingCheck {
        double due;
        std::function<void(DependencyStatus)> done;
    };

    std::unique_ptr<EventJournal> journal_;
    DependencyStatus dependencyStatus_;
    float dependencySeconds_;
    std::vector<PendingCheck> checks_;
    std::deque<AnalyticsEventRecord> untaken_;
};

}  // namespace ph
