/*
 * Holds one process-wide data path, resolved on the first Get unless Set stored one earlier. Set
 * only stores the path; creating the directory is left to Resolve.
 */
#include "platform/core/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"

namespace ph {
namespace {
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> current;
    return current;
}
}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path dir;
    if (override) {
        dir = *override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // A variable that is set but empty counts as unset; otherwise the result would be a path
        // relative to the working directory.
        dir = std::filesystem::path(xdg) / "pinhaven";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "pinhaven";
    } else {
        dir = std::filesystem::current_path() / "pinhaven-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Failure is only logged and the path is still returned, so callers can't take the directory's
    // existence for granted.
    if (ec) Log::Warning("Cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir;
}

void DataDirectory::Set(const std::filesystem::path& path) {
    Current() = path;
}

const std::filesystem::path& DataDirectory::Get() {
    if (!Current()) Current() = Resolve(std::nullopt);
    return *Current();
}

}  // namespace ph
