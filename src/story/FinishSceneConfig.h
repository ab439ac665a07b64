#pragma once

#include <string>
#include <vector>

namespace ph {

// A finish scene played when the player reaches `level`: the animation
// pieces, by resource name, in play order.
struct FinishSceneConfig {
    int level = 0;
    std::vector<std::string> listAnimationNames;
};

}  // namespace ph
