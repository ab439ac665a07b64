#pragma once

#include "platform/tween/Tweens.h"

namespace ph {

class Camera;
class SpriteRenderer;

// Tween shortcuts for what the renderer draws. Each tween's target is the
// component itself: Tweens::KillTweensOf(renderer) stops it, and it ends
// silently when the component is destroyed. Configure the returned tween as
// usual (ease, delay, loops, unscaled time, completion).
class RenderTweens {
  public:
    // The sprite's alpha to `alpha`.
    static Tween Fade(SpriteRenderer* sprite, float alpha, float duration);
    // The sprite's whole colour (alpha included).
    static Tween Tint(SpriteRenderer* sprite, Color color, float duration);
    // The camera's orthographic size (zoom: smaller shows less).
    static Tween OrthographicSize(Camera* camera, float size, float duration);
};

}  // namespace ph
