/*
 * Registers the renderer's editable fields and draws its sprite. Each draw sizes a local rectangle
 * around the pivot, has SpriteMesh fill the member mesh, moves that mesh into world space and
 * passes it to the painter if its bounds are visible.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteMesh.h"

namespace ph {

PH_REGISTER_COMPONENT(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("drawMode", &SpriteRenderer::drawMode);
    type.Field("size", &SpriteRenderer::size);
    type.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.OperationFn("SetAlpha", ArgKind::Float, [](SpriteRenderer& r, const OperationArg& a) {
        r.SetAlpha(std::get<float>(a));
    });
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    // The path is copied out before s is moved from on the next line.
    std::string path = s ? s->path() : std::string();
    sprite = AssetRef<Sprite>(std::move(s), std::move(path));
}

Vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode == SpriteDrawMode::Sliced) return size;
    return sprite ? sprite->worldSize() : Vec2{};
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 s = DrawnSize();
    Vec2 pivot = sprite ? sprite->pivot() : Vec2{0.5f, 0.5f};
    // Puts the pivot at the local origin: size 2x4 with pivot (0.5, 0) spans (-1, 0) to (1, 4).
    Vec2 min{-pivot.x * s.x, -pivot.y * s.y};
    return {min, min + s};
}

void SpriteRenderer::DrawWorld(Painter& painter, const Affine& world) {
    const Sprite* s = sprite.get();
    if (!s || !s->bitmap() || color.a <= 0.0f) return;
    // Build appends, so without this the previous draw's quads would stay in the mesh.
    mesh_.Clear();
    SpriteMesh::Options options;
    options.sliced = drawMode == SpriteDrawMode::Sliced;
    // At 100 pixels per unit a 20-pixel border becomes 0.2 world units.
    options.borderScale = 1.0f / s->pixelsPerUnit();
    options.flipX = flipX;
    options.flipY = flipY;
    SpriteMesh::Build(mesh_, s, LocalBounds(), color, options);
    mesh_.Transform(world);
    if (mesh_.vertices.empty()) return;
    // Bounds are taken after the transform because rotation can widen them, and start from a real
    // vertex so that the world origin is not pulled in.
    Rect bounds{mesh_.vertices[0].position, mesh_.vertices[0].position};
    for (const MeshVertex& v : mesh_.vertices) {
        bounds.min = {std::min(bounds.min.x, v.position.x), std::min(bounds.min.y, v.position.y)};
        bounds.max = {std::max(bounds.max.x, v.position.x), std::max(bounds.max.y, v.position.y)};
    }
    if (!painter.Visible(bounds)) return;
    painter.DrawMesh(s->bitmap().get(), mesh_);
}

}  // namespace ph
