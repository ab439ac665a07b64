#pragma once

#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"

namespace ph {

// Fits the game's portrait design resolution (1080x1920) into a render target
// of any pixel size, keeping its shape: scaled as large as fits, centred, with
// bars on the two sides that are left over.
//
// Screen coordinates are design pixels with the origin at the lower-left
// corner of the design area, x to the right and y up; target pixels have the
// origin at the top-left corner of the target, y down (as windows report
// them). Points in the bars have screen coordinates outside 0..1080 x 0..1920.
struct Letterbox {
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    int pixelWidth = 1080;
    int pixelHeight = 1920;
    float scale = 1.0f;    // target pixels per design pixel
    float offsetX = 0.0f;  // the design area's top-left corner, in target pixels
    float offsetY = 0.0f;

    static Letterbox Fit(int pixelWidth, int pixelHeight);

    Vec2 PixelToScreen(Vec2 pixel) const;
    Vec2 ScreenToPixel(Vec2 screen) const;
    // Screen coordinates to target pixels, as an affine (for the painter).
    Affine ScreenToPixelAffine() const;
    // The design area in target pixels (top-left origin).
    Rect ViewportPixels() const;
};

}  // namespace ph
