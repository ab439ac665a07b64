#pragma once

#include "platform/core/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// On each scene's main camera: publishes the camera, and where the scene's
// coin counter is, for effects that fly coins to it. The coin position stays
// from the last scene that had a counter.
class CameraMainRef : public Component {
  public:
    static inline Handle<Camera> mainCamera;
    static inline Vec2 targetCoinPosition{};

    Handle<SceneObject> targetCoin;  // the coin counter; may be empty

    static Vec2 GetTargetCoinPosition() { return targetCoinPosition; }

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace ph
