#pragma once

#include <memory>

#include "platform/assets/AssetRef.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/ui/Graphic.h"

namespace ph {

enum class ImageType {
    Simple = 0,  // the sprite stretched over the rectangle
    Sliced = 1,  // nine-slice: the sprite's borders keep their size
};

// A UI picture: a sprite (or, without one, a plain colour) over the object's
// rectangle, tinted by its colour. `fillAmount` below 1 shows only part of it
// (progress bars, timers) in the way `fillMethod` and `fillOrigin` say.
class Image : public Graphic {
  public:
    AssetRef<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Keeps the sprite's shape inside the rectangle (simple images).
    bool preserveAspect = false;

    void SetSprite(std::shared_ptr<Sprite> s);
    const Sprite* spriteOrNull() const { return sprite.get(); }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's native size in design pixels.
    void SetNativeSize();

    void DrawUi(Painter& painter, const Affine& placement, const Rect& rect) override;

  private:
    Mesh mesh_;
};

}  // namespace ph
