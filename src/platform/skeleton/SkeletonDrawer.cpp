/*
 * Turns a posed skeleton into one mesh draw per visible slot. Each slot's sprite is built as a
 * mesh around its pivot, moved by attachment, bone and placement, and handed to the painter if its
 * bounds are in view. Slots with nothing to show or no remaining opacity are skipped and not
 * counted.
 */
#include "platform/skeleton/SkeletonDrawer.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/skeleton/Skeleton.h"

namespace ph {

int SkeletonDrawer::Draw(Painter& painter, const Skeleton& skeleton, const Affine& placement,
                         Color tint, Mesh& mesh) {
    int drawn = 0;
    const Color base{tint.r * skeleton.color.r, tint.g * skeleton.color.g,
                     tint.b * skeleton.color.b, tint.a * skeleton.color.a};
    if (base.a <= 0.0f) return 0;
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* a = slot.attachment();
        if (!a || !a->sprite || !a->sprite->bitmap()) continue;
        const Color c{base.r * slot.color.r * a->color.r, base.g * slot.color.g * a->color.g,
                      base.b * slot.color.b * a->color.b, base.a * slot.color.a * a->color.a};
        if (c.a <= 0.0f) continue;
        const Sprite& sprite = *a->sprite;
        const Vec2 size = sprite.worldSize();
        const Vec2 pivot = sprite.pivot();
        // Puts the sprite's pivot at the origin, so the attachment turns and scales about it. A 2
        // x 4 sprite with pivot (0.5, 0.25) spans (-1, -1) to (1, 3).
        const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
        mesh.Clear();
        SpriteMesh::Build(mesh, &sprite, Rect{min, min + size}, c, SpriteMesh::Options{});
        const Affine2D local = Affine2D::FromLocal(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
        // The rightmost transform applies first: attachment offset, then bone, then placement.
        // Swapping them would swing the offset about the wrong origin.
        const Affine2D bone = skeleton.bones()[slot.bone()].world() * local;
        mesh.Transform(placement * bone.ToAffine());
        if (mesh.vertices.empty()) continue;
        // Starts from a real vertex, hence the empty check above. Rotation or negative scale can
        // move any corner to the edge, so all vertices are compared.
        Rect bounds{mesh.vertices[0].position, mesh.vertices[0].position};
        for (const MeshVertex& v : mesh.vertices) {
            bounds.min = {std::min(bounds.min.x, v.position.x),
                          std::min(bounds.min.y, v.position.y)};
            bounds.max = {std::max(bounds.max.x, v.position.x),
                          std::max(bounds.max.y, v.position.y)};
        }
        if (!painter.Visible(bounds)) continue;
        painter.DrawMesh(sprite.bitmap().get(), mesh);
        ++drawn;
    }
    return drawn;
}

}  // namespace ph
