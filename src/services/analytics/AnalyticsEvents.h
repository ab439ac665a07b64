#pragma once

#include <string_view>

namespace ph {

// The game's one entry point for analytics events. Each LogEvent writes a
// readable line to the debug log and hands the event to the analytics client
// at once (the client queues and delivers it); nothing is kept here.
//
//   AnalyticsEvents::LogEvent("popup_lose_replay_btn_interact");
//   AnalyticsEvents::LogEvent("lose_level", "level", std::to_string(UserData::level()));
//   AnalyticsEvents::LogEvent("mother_model_interact_per_time_access", "value", taps);
//
// Event and parameter names are passed exactly as given; parameters keep the
// order of the call. Main thread only.
class AnalyticsEvents {
  public:
    AnalyticsEvents() = delete;

    // The event with no parameters. Debug line: "eventname: <eventType>".
    static void LogEvent(std::string_view eventType);
    // The event with one text parameter. Debug text: "eventname: <eventType>",
    // then "<paramName>: <paramValue>" on the next line.
    static void LogEvent(std::string_view eventType, std::string_view paramName,
                         std::string_view paramValue);
    // The event with two text parameters, in this order; one debug line each.
    static void LogEvent(std::string_view eventType, std::string_view paramName,
                         std::string_view paramValue, std::string_view paramName2,
                         std::string_view paramValue2);
    // The event with one text parameter holding the number in decimal.
    static void LogEvent(std::string_view eventType, std::string_view paramName, int paramValue);

    // "play_time_level" with one integer parameter named after the level
    // number itself (level 7 gives a parameter named "7") whose value is the
    // whole seconds played. Writes no debug line.
    static void LogLevelPlayTime(int level, int playtime);
};

}  // namespace ph
