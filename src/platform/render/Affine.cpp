/*
 * Builds, combines and applies affine transforms held as a 3x3 matrix, indexed by column and then
 * row, plus a translation. Points are treated as column vectors, so a * b applies b first and then
 * a.
 */
#include "platform/render/Affine.h"

#include <cmath>

namespace ph {

Affine Affine::FromTransform(Vec3 position, const Quat& rotation, Vec3 scale) {
    Affine a;
    // Each column is a scaled axis after rotation, so scale comes before rotation. With scale.x 2
    // and a turn taking x to y, the first column is (0, 2, 0).
    Vec3 cx = rotation.Rotate({scale.x, 0.0f, 0.0f});
    Vec3 cy = rotation.Rotate({0.0f, scale.y, 0.0f});
    Vec3 cz = rotation.Rotate({0.0f, 0.0f, scale.z});
    a.m[0][0] = cx.x, a.m[0][1] = cx.y, a.m[0][2] = cx.z;
    a.m[1][0] = cy.x, a.m[1][1] = cy.y, a.m[1][2] = cy.z;
    a.m[2][0] = cz.x, a.m[2][1] = cz.y, a.m[2][2] = cz.z;
    a.t = position;
    return a;
}

Affine Affine::Translation(Vec3 p) {
    Affine a;
    a.t = p;
    return a;
}

Affine Affine::Scaling(Vec3 s) {
    Affine a;
    a.m[0][0] = s.x;
    a.m[1][1] = s.y;
    a.m[2][2] = s.z;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            r.m[c][row] = m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2];
        }
    }
    // The inner translation must itself pass through this transform.
    r.t = Apply(o.t);
    return r;
}

Vec3 Affine::Apply(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + t.x,
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + t.y,
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + t.z};
}

bool Affine::InverseApplyXY(Vec2 world, Vec2& local) const {
    // Inverts only the 2x2 xy part, taking local z as 0. With scales 2 and 4 and no translation,
    // det is 8 and world (2, 4) gives local (1, 1).
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // A transform flattened in xy, as by a zero scale, has no inverse; local is left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    float x = world.x - t.x;
    float y = world.y - t.y;
    local = {(d * x - b * y) / det, (-c * x + a * y) / det};
    return true;
}

}  // namespace ph
