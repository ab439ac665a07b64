#pragma once

#include "platform/app/EngineModule.h"

namespace ph {

// Poses, before the frame is drawn, every skeleton whose animations or skin
// changed after its own update (from a delayed call, a routine or a tween's
// callback), so that what is drawn and where bone followers stand agree.
class SkeletonModule : public EngineModule {
  public:
    void OnTweens(Engine& engine) override;
};

}  // namespace ph
