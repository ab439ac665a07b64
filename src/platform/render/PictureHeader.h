#pragma once

#include <string>
#include <string_view>

namespace ph {

// The size a PNG or SVG file declares, read from its header before anything
// decodes or rasterises it, so that a picture too big for memory (or an SVG
// too complex to rasterise in good time) is refused first.
struct PictureHeader {
    double width = 0;
    double height = 0;

    // A PNG's IHDR size.
    static bool ReadPng(std::string_view bytes, PictureHeader& out, std::string& error);
    // An SVG's width and height (px, pt, pc, mm, cm, in at 96 per inch), or
    // its viewBox where those are missing or relative. Also refuses a file
    // above AssetLimits::kMaxSvgBytes or kMaxSvgNumbers.
    static bool ReadSvg(std::string_view text, PictureHeader& out, std::string& error);

    // Whether the picture rasterised at `scale` stays within
    // AssetLimits::kMaxPictureSide and kMaxPicturePixels; `error` says why not.
    bool FitsAt(double scale, std::string& error) const;
};

}  // namespace ph
