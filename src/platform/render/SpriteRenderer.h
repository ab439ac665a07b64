#pragma once

#include <memory>

#include "platform/assets/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Component.h"

namespace ph {

enum class SpriteDrawMode {
    Simple = 0,  // the sprite at its own size (world size = native size / pixelsPerUnit)
    Sliced = 1,  // stretched to `size` with its borders kept (bars, panels)
};

// Draws a sprite in the world at its object's placement: tinted by `color`
// (with alpha), mirrored by the flips, ordered by `sortingOrder` (higher in
// front). In sliced mode it covers `size` world units around the sprite's pivot.
class SpriteRenderer : public Component, public WorldDrawable {
  public:
    AssetRef<Sprite> sprite;
    Color color = Color::White();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.0f, 1.0f};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void SetSprite(std::shared_ptr<Sprite> s);
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // World size drawn at scale 1 (`size` when sliced, the sprite's own otherwise).
    Vec2 DrawnSize() const;
    // The drawn rectangle in the object's local space.
    Rect LocalBounds() const;

    int drawSortingOrder() const override { return sortingOrder; }
    void DrawWorld(Painter& painter, const Affine& world) override;

  private:
    Mesh mesh_;
};

}  // namespace ph
