#pragma once

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"

namespace ph {

// The loading scene's one job: as soon as it is created, load the home scene.
class LoadingScene : public Component {
  public:
    static inline SceneInstance<LoadingScene> instance;

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
