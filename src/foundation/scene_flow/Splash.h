#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The plain splash: one second after it starts, the loading scene (no
// progress bar, no app-open ad). A splash scene carries this or SceneLoading.
class Splash : public Component {
  public:
    static constexpr float kDelaySeconds = 1.0f;

    void LoadSceneLoading();

    void OnStart() override;
};

}  // namespace ph
