#pragma once

#include <string>

#include "platform/assets/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPlayback.h"

namespace ph {

// A skeleton animated in the world: drawn at its object's placement (one
// skeleton unit = one world unit before the object's scale), among the
// world's sprites by `sortingOrder`, tinted by `color`. Its animation moves
// on by the frame's scaled time times its time scale.
//
// Authored fields: skeletonData ("skeletons/mother/body"), skin (empty or
// "default" for the default skin), animation and loop (what plays on track 0
// from the start; empty for nothing), timeScale, color, sortingOrder.
class SkeletonPlayer : public Component, public WorldDrawable, public SkeletonPlayback {
  public:
    AssetRef<SkeletonData> skeletonData;
    std::string skin;
    std::string animation;
    bool loop = true;
    float timeScale = 1.0f;
    Color color = Color::White();
    int sortingOrder = 0;

    // Operations for callback lists and the automation driver (track 0).
    void PlayOnce(const std::string& name) { SetAnimation(0, name, false); }
    void PlayLoop(const std::string& name) { SetAnimation(0, name, true); }
    void QueueOnce(const std::string& name) { AddAnimation(0, name, false, 0.0f); }
    void QueueLoop(const std::string& name) { AddAnimation(0, name, true, 0.0f); }

    float localUnitsPerSkeletonUnit() const override { return 1.0f; }
    SceneObject* playbackObject() const override { return object(); }

    int drawSortingOrder() const override { return sortingOrder; }
    void DrawWorld(Painter& painter, const Affine& world) override;

    void OnCreate() override;
    void OnUpdate() override;

  protected:
    Setup AuthoredSetup() const override;

  private:
    Mesh mesh_;
};

}  // namespace ph
