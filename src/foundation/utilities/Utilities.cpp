#include "foundation/utilities/Utilities.h"

#include "platform/time/Calendar.h"

namespace ph {

std::string Utilities::GetTodayString() {
    const CalendarDate today = Calendar::Today();
    return std::to_string(today.year) + std::to_string(today.month) + std::to_string(today.day);
}

}  // namespace ph
