#pragma once

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rect.h"

namespace ph {

class Sprite;

// How much of a picture is shown, for progress bars and timers.
enum class FillMethod {
    Horizontal = 0,  // origin 0: from the left, 1: from the right
    Vertical = 1,    // origin 0: from the bottom, 1: from the top
    Radial360 = 2,   // origin 0: bottom, 1: right, 2: top, 3: left; clockwise or not
};

struct SpriteFill {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;  // 0..1
    bool clockwise = true;
};

// Builds the quads that show a sprite over a rectangle: stretched, sliced
// (nine-slice: the borders keep their size, the middle stretches) and/or
// partly filled. Shared by sprite renderers (world) and UI images.
class SpriteMesh {
  public:
    struct Options {
        bool sliced = false;
        // Local units per design pixel of the sprite's borders (for slicing).
        float borderScale = 1.0f;
        bool flipX = false;
        bool flipY = false;
        const SpriteFill* fill = nullptr;  // null: the whole picture
    };
    // Appends to `mesh` in the rectangle's own space; `sprite` may be null
    // (a plain coloured rectangle).
    static void Build(Mesh& mesh, const Sprite* sprite, const Rect& rect, Color color,
                      const Options& options);
};

}  // namespace ph
