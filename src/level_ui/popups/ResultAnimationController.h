#pragma once

#include "platform/scene/Component.h"

namespace ph {

// Lets an authored animation decide the level's result at a chosen frame:
// its event calls CheckResult, which asks the current level to judge win or
// loss from the characters' looks.
class ResultAnimationController : public Component {
  public:
    void CheckResult();
};

}  // namespace ph
