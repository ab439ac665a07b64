#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AttributionClient.h"
#include "platform/services/AttributionEventRecord.h"
#include "platform/services/EventJournal.h"

namespace ph {

// The attribution client of a desktop build. Like the analytics client it
// queues every call durably and delivers it to "attribution-events.jsonl":
//
//   {"seq":3,"time":"...","event":"watch_ads_5"}
//   {"seq":4,"time":"...","event":"ad_revenue","network":"LocalAdNetwork",
//    "mediation":"...","revenue":0.012,"currency":"USD","extra":{"ad_format":"INTER",...}}
//
// It starts with the account identity of the settings; without one it still
// keeps every event, and says so once.
class LocalAttributionClient : public AttributionClient {
  public:
    LocalAttributionClient(std::unique_ptr<EventJournal> journal, std::string appId,
                           std::string devKey);

    void SendEvent(std::string_view name) override;
    void ReportAdRevenue(const AdRevenueReport& report) override;

    void Tick();  // delivers the queue

    // --- for the automation driver and tests ---
    // The calls made since the last call, oldest first.
    std::vector<AttributionEventRecord> TakeEvents();
    EventJournal& journal() { return *journal_; }
    const std::string& appId() const { return appId_; }

    static constexpr size_t kMaxUntaken = 10000;

  private:
    void Keep(AttributionEventRecord record);

    std::unique_ptr<EventJournal> journal_;
    std::string appId_;
    std::string devKey_;
    std::deque<AttributionEventRecord> untaken_;
};

}  // namespace ph
