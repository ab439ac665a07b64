#pragma once

#include <string>

#include "level/characters/TargetAnimationConfig.h"

namespace ph {

// A holder tag and the animation a character plays for it (in a character's
// bomb checker, and in a result gate's lose animations).
struct AnimationWithTag {
    std::string tagNameTarget;
    TargetAnimationConfig animationConfig;
};

}  // namespace ph
