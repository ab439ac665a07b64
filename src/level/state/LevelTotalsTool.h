#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ph {

// The level makers' command for a level's authored totals:
//   pinhaven --count-level-totals NAME [NAME ...] [--assets DIR]
// builds each level "maps/NAME" headless, runs its LevelController's
// LoadCountNodeTarget and writes the results back into the level's file:
// nodeTotalMax, nodeTotalWin and targetTotalMax on the level controller, and
// the first collecting container's targetCompleteCondition and targetTagName
// (as an override when the container is a placed template).
class LevelTotalsTool {
  public:
    LevelTotalsTool() = delete;

    // Prints one line per level; 0 when every level was counted and written.
    static int Run(const std::vector<std::string>& names,
                   const std::optional<std::filesystem::path>& assetsDir);
    // One level; false (with `error`) when it cannot be built or written.
    static bool CountAndWrite(const std::string& name, std::string& summary, std::string& error);
    // Writes fields (a JSON object's text) of the level's root LevelController
    // into "maps/NAME"'s file; false (with `error`) when it cannot.
    static bool WriteControllerFields(const std::string& name, const std::string& fieldsJson,
                                      std::string& error);
};

}  // namespace ph
