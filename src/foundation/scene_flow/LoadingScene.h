#pragma once

#include "platform/scene/Component.h"
#include "foundation/scene_flow/SceneInstance.h"

namespace ph {

// The loading scene's one job: as soon as it is created, load the home scene.
class LoadingScene : public Component {
  public:
    static inline SceneInstance<LoadingScene> instance;

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
