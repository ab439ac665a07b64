#pragma once

#include <string>

#include "platform/assets/AssetRef.h"
#include "platform/render/Mesh.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPlayback.h"
#include "platform/ui/Graphic.h"

namespace ph {

// A skeleton animated inside a UI canvas (the home screen's characters, the
// skin popup's models). The skeleton's origin sits at the object's pivot and
// one skeleton unit is `pixelsPerUnit` design pixels; it draws in hierarchy
// order with the other UI graphics, tinted by the graphic's colour. Its
// animation moves on by the frame's scaled time times its time scale.
//
// Authored fields as SkeletonPlayer's (skeletonData, skin, animation, loop,
// timeScale), plus pixelsPerUnit and the graphic's color and raycastTarget.
class SkeletonImage : public Graphic, public SkeletonPlayback {
  public:
    AssetRef<SkeletonData> skeletonData;
    std::string skin;
    std::string animation;
    bool loop = true;
    float timeScale = 1.0f;
    float pixelsPerUnit = 100.0f;

    void PlayOnce(const std::string& name) { SetAnimation(0, name, false); }
    void PlayLoop(const std::string& name) { SetAnimation(0, name, true); }
    void QueueOnce(const std::string& name) { AddAnimation(0, name, false, 0.0f); }
    void QueueLoop(const std::string& name) { AddAnimation(0, name, true, 0.0f); }

    float localUnitsPerSkeletonUnit() const override { return pixelsPerUnit; }
    SceneObject* playbackObject() const override { return object(); }

    void DrawUi(Painter& painter, const Affine& placement, const Rect& rect) override;

    void OnCreate() override;
    void OnUpdate() override;

  protected:
    Setup AuthoredSetup() const override;

  private:
    Mesh mesh_;
};

}  // namespace ph
