#pragma once

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// The tap ripple, for the whole run: every time the finger (or the mouse)
// goes down, the controller moves under it and restarts its first child, the
// ripple effect. The first controller is kept across scene loads; a later
// one destroys its own object.
class ClickFxController : public Component {
  public:
    // How far in front of the camera the ripple is placed.
    static constexpr float kDepth = 200.0f;

    Handle<SceneObject> goFx;

    static inline SceneInstance<ClickFxController> instance;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
