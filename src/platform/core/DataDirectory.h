#pragma once

#include <filesystem>
#include <optional>

namespace ph {

// The player's data directory: $XDG_DATA_HOME/pinhaven, by default
// ~/.local/share/pinhaven; `--data-dir DIR` replaces it for the whole run.
class DataDirectory {
  public:
    // Uses `override` when given, else the XDG location. Creates the directory.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override);
    static void Set(const std::filesystem::path& path);
    // The directory set for this run (resolving the default on first use).
    static const std::filesystem::path& Get();
};

}  // namespace ph
