#pragma once

#include <memory>
#include <string>

#include "platform/core/Vec2.h"
#include "platform/render/Bitmap.h"

namespace ph {

// Borders of a sprite that stay unstretched when it is drawn bigger (nine-slice),
// in design pixels from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A sprite asset: a picture loaded from "sprites/.../name" (name.svg, else
// name.png), rasterised once when it is loaded. Sizes are in design pixels
// (the 1080x1920 portrait layout the UI is drawn in); an SVG's own units are
// design pixels. Optional settings come from name.sprite.json next to it:
//   { "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t], "rasterScale": 2 }
// pixelsPerUnit sets its size in the world (100 design pixels = 1 unit by default),
// rasterScale rasterises an SVG that many times finer (for sprites shown enlarged).
//
// Fields hold sprites as AssetRef<Sprite> ("sprite": "sprites/balls/ball_fire").
class Sprite {
  public:
    // A sprite over a bitmap made in code; `nativeSize` defaults to its pixel size.
    static std::shared_ptr<Sprite> FromBitmap(std::string name, std::shared_ptr<Bitmap> bitmap,
                                              float pixelsPerUnit = 100.0f);
    // Loads through the asset database (cached there): Load("sprites/ui/button").
    static std::shared_ptr<Sprite> Load(const std::string& path, std::string* error = nullptr);

    // The file's base name ("Common_Coin" for "sprites/icons/Common_Coin").
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
    // Size in design pixels (what an image's "set native size" uses).
    Vec2 nativeSize() const { return nativeSize_; }
    // Size in world units when drawn by a sprite renderer at scale 1.
    Vec2 worldSize() const { return nativeSize_ / pixelsPerUnit_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // 0..1 across the picture, (0, 0) its lower-left corner.
    Vec2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }

    Sprite(std::string name, std::string path, std::shared_ptr<Bitmap> bitmap, Vec2 nativeSize,
           float pixelsPerUnit, Vec2 pivot, SpriteBorder border);

  private:
    std::string name_;
    std::string path_;
    std::shared_ptr<Bitmap> bitmap_;
    Vec2 nativeSize_;
    float pixelsPerUnit_ = 100.0f;
    Vec2 pivot_{0.5f, 0.5f};
    SpriteBorder border_;
};

}  // namespace ph
