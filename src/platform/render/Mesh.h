#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Rect.h"

namespace ph {

// One corner of a drawn triangle: where it is (in the painter's current
// space), which point of the texture it shows (0..1, v down from the top row)
// and the colour it is tinted with (straight alpha).
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// Triangles to draw with one texture. Builders add axis-aligned quads in a
// local space and then place the whole mesh with an affine transform.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // A rectangle showing the texture area `uv` (uv.min is the texture point
    // at rect.min, i.e. the lower-left corner).
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    // A triangle fan around vertices[first] (used by radial fills).
    void AddFan(int first, int count);
    // Moves every vertex added since `firstVertex` through `placement`.
    void Transform(const Affine& placement, int firstVertex = 0);
};

}  // namespace ph
