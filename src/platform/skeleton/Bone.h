#pragma once

#include "platform/skeleton/Affine2D.h"
#include "platform/skeleton/BoneData.h"

namespace ph {

// A bone of a live skeleton: its current pose relative to its parent, and
// where that places it in the skeleton's space once the skeleton's world
// transform has been updated.
class Bone {
  public:
    explicit Bone(const BoneData& data) : data_(&data) { SetToSetupPose(); }

    const BoneData& data() const { return *data_; }
    int parent() const { return data_->parent; }

    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;

    void SetToSetupPose() {
        x = data_->x;
        y = data_->y;
        rotation = data_->rotation;
        scaleX = data_->scaleX;
        scaleY = data_->scaleY;
    }
    Affine2D LocalTransform() const { return Affine2D::FromLocal(x, y, rotation, scaleX, scaleY); }
    // The bone's space in the skeleton's space (after Skeleton::UpdateWorldTransform).
    const Affine2D& world() const { return world_; }

  private:
    friend class Skeleton;
    const BoneData* data_;
    Affine2D world_;
};

}  // namespace ph
