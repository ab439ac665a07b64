#pragma once

#include "platform/scene/Component.h"

namespace ph {

// A screen's simplest way out: `Open` covers the screen with the scene's
// fade and, once covered, loads scene `sceneIndex` (a button's tap target).
// With `fadeOutOnStart` it also reveals its own scene when it starts, for a
// scene that is entered under the cover.
class FadeToScene : public Component {
  public:
    int sceneIndex = 0;
    bool fadeOutOnStart = false;

    void Open();
    // The same, to another scene.
    void OpenScene(int buildIndex);

    void OnStart() override;
};

}  // namespace ph
