#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Affine.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rect.h"

struct SDL_Renderer;

namespace ph {

class Bitmap;
class TextureCache;

// Draws triangles into a render target. Everything is given in the painter's
// current space (world units for a camera, design pixels for an overlay
// canvas); `SetSpace` says how that space maps to the target's pixels. Used by
// the frame renderer and by anything that draws itself (sprites, UI graphics).
class Painter {
  public:
    Painter(SDL_Renderer* renderer, TextureCache& textures);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void SetSpace(const Affine& spaceToPixels) { space_ = spaceToPixels; }
    const Affine& space() const { return space_; }

    // `bitmap` null draws the vertex colours alone.
    void DrawMesh(const Bitmap* bitmap, const Mesh& mesh);
    // Outlines in the current space (debug drawing): `width` in target pixels.
    void DrawLine(Vec2 a, Vec2 b, Color color, float width = 2.0f);
    void FillRect(const Rect& rect, Color color);

    // Limits drawing to a rectangle of the current space (its bounding box on
    // the target when the space is rotated); nested clips intersect.
    void PushClip(const Rect& rect);
    void PopClip();
    // Whether a rectangle of the current space can show at all (culling).
    bool Visible(const Rect& spaceBounds) const;

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

  private:
    void ApplyClip();

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    Affine space_;
    std::vector<Rect> clips_;  // in target pixels
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace ph
