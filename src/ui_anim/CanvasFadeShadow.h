#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The shade behind a result screen: the level dims to 60 % black while the
// main camera glides to just below the target character and zooms in, both
// over half a second. It draws on its own canvas, bound to the main camera,
// and dims with the image of its first child.
class CanvasFadeShadow : public Component {
  public:
    // The template the level screen copies.
    static constexpr const char* kResource = "CanvasFadeShadow";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kSeconds = 0.5f;
    static constexpr float kZoomSize = 11.0f;
    // The camera centres this far below the focus.
    static constexpr float kBelowFocus = 1.0f;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace ph
