#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The loading scene's one job: as soon as it is created, load the home scene.
class LoadingScene : public Component {
  public:
    static inline LoadingScene* instance = nullptr;

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
