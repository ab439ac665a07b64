#pragma once

#include <cstddef>

namespace ph {

// The limits every asset file is held to. A level from a stranger is outside
// input: anything above these is refused with an error naming the file and
// the place, before it reaches a recursion, Box2D or the rasteriser.
// docs/assets.md lists them; keep the two in step.
struct AssetLimits {
    // Arrays and objects inside one another in any JSON file the game reads.
    static constexpr int kMaxJsonDepth = 64;
    // Bytes of one JSON asset file.
    static constexpr std::size_t kMaxJsonBytes = 16u << 20;
    // Objects inside one another in a built scene or template, counting the
    // objects of the templates it places.
    static constexpr int kMaxObjectDepth = 48;
    // Templates placing templates placing templates...
    static constexpr int kMaxTemplateNesting = 16;
    // Objects one scene or template builds, counting placed copies.
    static constexpr int kMaxObjects = 20000;
    // Templates one document places (overall, through nested templates too).
    static constexpr int kMaxPlacedTemplates = 4000;
    // JSON values that overrides inside shared placements read onto one copy
    // of a template, counting those of the templates it places: the work a
    // copy does beyond copying objects.
    static constexpr int kMaxOverrideValues = 100000;
    // |x|, |y| and |z| of an object's position, in world units.
    static constexpr float kMaxCoordinate = 1.0e6f;
    // |angle| of an object's rotation, in degrees.
    static constexpr float kMaxDegrees = 3.6e5f;
    // |x|, |y| and |z| of an object's scale.
    static constexpr float kMaxScale = 1.0e4f;
    // Pixels of one side of a sprite picture after its rasterScale, and of
    // the whole picture.
    static constexpr int kMaxPictureSide = 8192;
    static constexpr long long kMaxPicturePixels = 4096LL * 4096LL;
    // Bytes of one SVG file, and numbers in it (coordinates, mostly): the
    // rasteriser's time grows with the segments of its paths.
    static constexpr std::size_t kMaxSvgBytes = 1u << 20;
    static constexpr int kMaxSvgNumbers = 50000;
};

}  // namespace ph
