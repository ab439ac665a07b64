/*
 * Each text overload of LogEvent builds a single string, logs it as one entry and then passes the
 * same names and values to the current analytics client. The int overload joins that path after
 * turning its number into text, while LogLevelPlayTime goes straight to the client.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsClient.h"

namespace ph {
namespace {
std::string Header(std::string_view eventType) {
    return "eventname: " + std::string(eventType);
}

// The newline goes in front, so the text must already hold the header and never ends in an empty
// line: "lose_level" with level 7 becomes "eventname: lose_level", then "level: 7".
void Line(std::string& text, std::string_view name, std::string_view value) {
    text += "\n";
    text += name;
    text += ": ";
    text += value;
}
}  // namespace

void AnalyticsEvents::LogEvent(std::string_view eventType) {
    Log::Info(Header(eventType));
    AnalyticsClient::Current().LogEvent(eventType);
}

void AnalyticsEvents::LogEvent(std::string_view eventType, std::string_view paramName,
                               std::string_view paramValue) {
    std::string text = Header(eventType);
    Line(text, paramName, paramValue);
    Log::Info(text);
    AnalyticsClient::Current().LogEvent(eventType, paramName, paramValue);
}

void AnalyticsEvents::LogEvent(std::string_view eventType, std::string_view paramName,
                               std::string_view paramValue, std::string_view paramName2,
                               std::string_view paramValue2) {
    std::string text = Header(eventType);
    Line(text, paramName, paramValue);
    Line(text, paramName2, paramValue2);
    Log::Info(text);
    AnalyticsClient::Current().LogEvent(eventType,
                                        {AnalyticsParameter::Text(paramName, paramValue),
                                         AnalyticsParameter::Text(paramName2, paramValue2)});
}

void AnalyticsEvents::LogEvent(std::string_view eventType, std::string_view paramName,
                               int paramValue) {
    // The converted string selects the text overload, and the temporary lives until that call
    // returns, so the view onto it stays valid.
    LogEvent(eventType, paramName, std::to_string(paramValue));
}

void AnalyticsEvents::LogLevelPlayTime(int level, int playtime) {
    // For level 7 and 95 seconds the client gets the integer 95 under the name "7".
    AnalyticsClient::Current().LogEvent(
        "play_time_level", {AnalyticsParameter::Integer(std::to_string(level), playtime)});
}

}  // namespace ph
