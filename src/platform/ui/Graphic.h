#pragma once

#include "platform/core/Color.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace ph {

class Painter;

// Base of what a UI object shows (images, text labels): a colour with alpha,
// and whether it catches the pointer. A graphic that catches the pointer
// hides what is under it from taps, UI or world, even when it is fully
// transparent (a clear full-screen image is a tap blocker).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // A multiplier set by the button or toggle that drives this graphic
    // (pressed and disabled tints); not authored.
    Color tint = Color::White();

    // Draws in the canvas's space: `placement` places the object's local
    // space, `rect` is its rectangle there.
    virtual void DrawUi(Painter& painter, const Affine& placement, const Rect& rect) = 0;
    // The colour actually drawn.
    Color DrawColor() const;
};

}  // namespace ph
