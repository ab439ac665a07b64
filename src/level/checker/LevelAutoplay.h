#pragma once

#include <filesystem>
#include <optional>

namespace ph {

// A headless demo: `pinhaven --autoplay [--levels N]` plays the first N
// levels of the catalogue (3 when not given), each with the first winning
// order the level checker finds, and prints each level's result.
class LevelAutoplay {
  public:
    LevelAutoplay() = delete;

    // 0 when every level played was won.
    static int Run(int levels, const std::optional<std::filesystem::path>& assetsDir);
};

}  // namespace ph
