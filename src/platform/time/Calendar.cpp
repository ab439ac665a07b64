/*
 * Gives the local clock's date unless an override is set, which holds until cleared, and parses
 * YYYY-MM-DD text into a checked date.
 */
#include "platform/time/Calendar.h"

#include <cstdio>
#include <ctime>

namespace ph {
namespace {
std::optional<CalendarDate>& Override() {
    static std::optional<CalendarDate> date;
    return date;
}
// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
}  // namespace

CalendarDate Calendar::Today() {
    if (Override()) return *Override();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void Calendar::SetOverride(const CalendarDate& date) {
    Override() = date;
}
void Calendar::ClearOverride() {
    Override().reset();
}

std::optional<CalendarDate> Calendar::Parse(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    // The scan skips leading spaces, so "  2024-1-1" gets this far with ten characters; its
    // misplaced dashes reject it.
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    // The month range must be tested before DaysIn, which indexes its table with m - 1.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return std::nullopt;
    return CalendarDate{y, m, d};
}

}  // namespace ph
