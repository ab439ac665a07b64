#pragma once

#include "platform/tween/Tweens.h"

namespace ph {

class Graphic;
class Image;
class UiRect;

// Tween shortcuts for UI widgets. Each tween's target is the widget component
// itself (the graphic, the image, the UiRect): Tweens::KillTweensOf(widget)
// stops it, and it ends silently when the widget is destroyed. Configure the
// returned tween as usual (ease, delay, loops, unscaled time, completion).
//
//   UiTweens::Fade(imageFade, 1.0f, 0.5f).WithEase(Ease::Linear).WhenCompleted(action);
//   UiTweens::MoveAnchoredY(dot, y0 + 20.0f, 0.5f).WithEase(Ease::OutBack);
class UiTweens {
  public:
    // The alpha of an image or a text label.
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Tint(Graphic* graphic, Color color, float duration);
    // An image's fill amount (0..1).
    static Tween FillAmount(Image* image, float amount, float duration);
    // The anchored position (or one axis of it).
    static Tween MoveAnchored(UiRect* rect, Vec2 position, float duration);
    static Tween MoveAnchoredX(UiRect* rect, float x, float duration);
    static Tween MoveAnchoredY(UiRect* rect, float y, float duration);
    // The rectangle's size.
    static Tween Resize(UiRect* rect, Vec2 size, float duration);
};

}  // namespace ph
