#pragma once

#include <functional>

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

namespace ph {

// The black cover of a scene. Screens change scene inside the completion of
// FadeIn, so the next scene begins covered; its screen controller then calls
// FadeOut to reveal it. One per scene that fades; `Instance` is the current
// scene's. The fades count unscaled time, so a scene change never hangs on a
// paused game.
class FadeController : public Component {
  public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.0f;

    Handle<Image> imageFade;  // full-screen black image

    static inline SceneInstance<FadeController> Instance;

    // Uncovers the screen: from black to clear over 1 s.
    void FadeOut();
    // Covers the screen (from clear to `targetFade` over 0.5 s), then runs
    // `actionComplete` if it is set. A fade asked for while another runs
    // replaces it: the replaced fade's action never runs.
    void FadeIn(std::function<void()> actionComplete, float targetFade = 1.0f);

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
