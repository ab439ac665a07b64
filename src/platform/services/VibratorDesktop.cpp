/*
 * Joins uname's system name, release and machine with spaces, or gives "unknown" when uname fails.
 */
#include "platform/services/VibratorDesktop.h"

#include <sys/utsname.h>

namespace ph {

std::string VibratorDesktop::operatingSystem() const {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

}  // namespace ph
