#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// Reveals a map: 2.68 s after it first becomes active it fades `fadeSprite`
// to alpha 0.65 over 0.5 s (linear), then activates `goMap`.
class ShowMapWithDelay : public Component {
  public:
    static constexpr float kDelaySeconds = 2.68f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadeAlpha = 0.65f;

    Handle<SpriteRenderer> fadeSprite;
    Handle<SceneObject> goMap;

    void OnStart() override;
    // The fade, then the map (the delayed call's target).
    void FadeAndShowMap();
};

}  // namespace ph
