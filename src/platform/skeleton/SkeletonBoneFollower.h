#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SkeletonPlayback;

// Keeps its object on a bone of the nearest skeleton above it (world or UI):
// at the bone's origin, turned and scaled with it when asked. The skeleton
// places its followers each time it poses, so what hangs here (a hat, a held
// item) moves in step with the animation. Best placed as a direct child of
// the skeleton's object; deeper down it is placed through world space.
class SkeletonBoneFollower : public Component {
  public:
    std::string boneName;
    bool followRotation = true;
    bool followScale = true;

    // The skeleton followed now (null while disabled or when none is above).
    SkeletonPlayback* followed() const { return followed_; }
    // Moves the object onto its bone of `playback`.
    void Place(SkeletonPlayback& playback);

    void OnEnable() override;
    void OnDisable() override;

  private:
    SkeletonPlayback* followed_ = nullptr;
    Handle<Component> followedComponent_;
    bool warned_ = false;
};

}  // namespace ph
