#pragma once

#include "platform/render/Letterbox.h"

namespace ph {

// The screen as the game sees it: the portrait design area of 1080x1920
// pixels, whatever the window's size (the window letterboxes it). Game code
// that speaks of "the screen width in pixels" means width().
class Screen {
  public:
    static int width() { return static_cast<int>(Letterbox::kDesignWidth); }
    static int height() { return static_cast<int>(Letterbox::kDesignHeight); }

    // The render target's real size in pixels and how the design area sits
    // in it (the window's drawable; the design size itself when headless).
    static const Letterbox& letterbox();
    static int pixelWidth() { return letterbox().pixelWidth; }
    static int pixelHeight() { return letterbox().pixelHeight; }
    static void SetPixelSize(int width, int height);
};

}  // namespace ph
