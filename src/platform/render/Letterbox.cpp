/*
 * Fit() derives one uniform scale and two margins, which the conversions then share; they also
 * flip y, because screen y rises while pixel y falls.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

namespace ph {

Letterbox Letterbox::Fit(int pixelWidth, int pixelHeight) {
    Letterbox l;
    // At least 1 keeps the scale above zero, since PixelToScreen divides by it.
    l.pixelWidth = std::max(1, pixelWidth);
    l.pixelHeight = std::max(1, pixelHeight);
    // A 1080x2400 target gives min(1, 1.25) = 1, leaving bars of 240 above and below.
    l.scale = std::min(l.pixelWidth / kDesignWidth, l.pixelHeight / kDesignHeight);
    l.offsetX = (l.pixelWidth - kDesignWidth * l.scale) * 0.5f;
    l.offsetY = (l.pixelHeight - kDesignHeight * l.scale) * 0.5f;
    return l;
}

Vec2 Letterbox::PixelToScreen(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, kDesignHeight - (pixel.y - offsetY) / scale};
}

Vec2 Letterbox::ScreenToPixel(Vec2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (kDesignHeight - screen.y) * scale};
}

Affine Letterbox::ScreenToPixelAffine() const {
    Affine a;
    a.m[0][0] = scale;
    a.m[1][1] = -scale;
    a.t = {offsetX, offsetY + kDesignHeight * scale, 0.0f};
    return a;
}

Rect Letterbox::ViewportPixels() const {
    return {{offsetX, offsetY}, {offsetX + kDesignWidth * scale, offsetY + kDesignHeight * scale}};
}

}  // namespace ph
