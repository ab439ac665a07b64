#pragma once

#include <optional>
#include <string>

namespace ph {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// The local calendar date. Headless runs and tests fix it (`--date YYYY-MM-DD`)
// so that day-dependent rules repeat exactly.
class Calendar {
  public:
    static CalendarDate Today();
    static void SetOverride(const CalendarDate& date);
    static void ClearOverride();
    // Parses "YYYY-MM-DD"; empty on anything else or an impossible date.
    static std::optional<CalendarDate> Parse(const std::string& text);
};

}  // namespace ph
