#pragma once

#include "story/animation/AnimationController.h"

namespace ph {

// A piece that plays whatever its authored events start and ends only when
// an authored call runs its ForceComplete.
class CustomAnimationController : public AnimationController {};

}  // namespace ph
