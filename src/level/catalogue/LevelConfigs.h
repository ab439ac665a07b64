#pragma once

#include <string>
#include <vector>

#include "platform/assets/ConfigAsset.h"

namespace ph {

// The level catalogue: a hand-ordered list of level templates, then two
// repeating pools — ordinary levels, and room-target levels on every 7th
// level past the list. The choice depends only on the level number.
class LevelConfigs : public ConfigAsset {
  public:
    std::vector<std::string> levelTemplateNames;
    std::vector<std::string> poolLevelTemplateNames;
    std::vector<std::string> poolTargetLevelTemplateNames;

    // The template name of the level at `levelIndex` (level number - 1).
    std::string GetCurrentLevelTemplateName(int levelIndex) const;
    // The pools, walked by the offset past the hand-ordered list.
    std::string GetCurrentNormalLevel(int offset) const;
    std::string GetCurrentTargetLevel(int offset) const;

    // Authoring: puts the ordinary pool in a random order and writes the
    // asset file back. Never called during play.
    void ShuffListLevelPool();
};

}  // namespace ph
