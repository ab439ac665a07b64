#include "platform/skeleton/SkeletonModule.h"

#include "platform/skeleton/SkeletonPlayback.h"

namespace ph {
namespace {
// After the tweens (500): their callbacks may start animations.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("skeletons", 600, [] { return std::make_unique<SkeletonModule>(); });
}  // namespace

void SkeletonModule::OnTweens(Engine&) {
    SkeletonPlayback::RefreshChanged();
}

}  // namespace ph
