#include "platform/render/Mesh.h"

namespace ph {

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    int base = static_cast<int>(vertices.size());
    // uv.min is the texture point shown at the lower-left corner and uv.max
    // the one at the upper-right (so an upright picture has uv.min.y = 1).
    vertices.push_back({{rect.min.x, rect.min.y}, {uv.min.x, uv.min.y}, color});
    vertices.push_back({{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color});
    vertices.push_back({{rect.max.x, rect.max.y}, {uv.max.x, uv.max.y}, color});
    vertices.push_back({{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Mesh::AddFan(int first, int count) {
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void Mesh::Transform(const Affine& placement, int firstVertex) {
    for (size_t i = static_cast<size_t>(firstVertex); i < vertices.size(); ++i) {
        vertices[i].position = placement.ApplyXY(vertices[i].position);
    }
}

}  // namespace ph
