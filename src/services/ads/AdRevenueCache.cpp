/*
 * Adds up ad revenue in a float kept in the PreferenceStore and sends the analytics events for a
 * total that is due. Callers pass each usable impression to Add and hand any total it returns to
 * LogThresholdEvents.
 */
#include "services/ads/AdRevenueCache.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

template <class T>
std::string ShortestText(T value) {
    // Large enough for the shortest form of a float or a double. to_chars ignores the locale, so
    // the decimal mark is always a point.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

std::string AdRevenueCache::NumberText(double value) {
    return ShortestText(value);
}

std::string AdRevenueCache::NumberText(float value) {
    return ShortestText(value);
}

std::optional<float> AdRevenueCache::Add(double revenue) {
    PreferenceStore& store = PreferenceStore::Current();
    float cache = store.GetFloat(keyTaichiTroasCache, 0.0f);
    if (!std::isfinite(cache) || cache < 0.0f) cache = 0.0f;  // a damaged total starts again
    Log::Info("Value previousTaichiTroasCache: " + NumberText(cache));
    // Summed in double and rounded to float once. With 0.015 stored, 0.006 more gives 0.021, so
    // the full 0.021 is returned, not just the excess over 0.02.
    float current = static_cast<float>(revenue + static_cast<double>(cache));
    Log::Info("Value currentTaichiTroasCache: " + NumberText(current));
    if (current >= kThreshold) {
        store.SetFloat(keyTaichiTroasCache, 0.0f);
        return current;
    }
    store.SetFloat(keyTaichiTroasCache, current);
    return std::nullopt;
}

void AdRevenueCache::LogThresholdEvents(float total, const std::string& currencyCode) {
    std::vector<AnalyticsParameter> parameters = {
        AnalyticsParameter::Number("value", static_cast<double>(total)),
        AnalyticsParameter::Text("currency", currencyCode),
    };
    // Built from kThresholdText and not from kThreshold, so the two constants must change
    // together.
    std::string threshold = kThresholdText;
    for (char& c : threshold) {
        if (c == '.') c = '_';
    }
    AnalyticsClient& analytics = AnalyticsClient::Current();
    analytics.LogEvent("Total_Ads_Revenue", parameters);
    analytics.LogEvent("ads_revenue_" + threshold, parameters);
}

}  // namespace ph
