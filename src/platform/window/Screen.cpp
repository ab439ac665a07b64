/*
 * Keeps the single letterbox behind Screen, which starts fitted to the design size and is replaced
 * each time a pixel size is set.
 */
#include "platform/window/Screen.h"

namespace ph {
namespace {
Letterbox& Current() {
    static Letterbox box = Letterbox::Fit(static_cast<int>(Letterbox::kDesignWidth),
                                          static_cast<int>(Letterbox::kDesignHeight));
    return box;
}
}  // namespace

const Letterbox& Screen::letterbox() {
    return Current();
}

void Screen::SetPixelSize(int width, int height) {
    Current() = Letterbox::Fit(width, height);
}

}  // namespace ph
