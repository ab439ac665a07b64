#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace ph {

// A 3D affine placement (a 3x3 linear part and a translation), composed down
// the object tree once per frame by the renderer and the UI layout, so that
// drawing and hit tests never walk the parent chain per vertex. The drawing
// itself is flat: only x and y of the result reach the screen, z orders.
struct Affine {
    // Column-major linear part: m[column][row].
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t{};

    static Affine Identity() { return {}; }
    // Translation * rotation * scale, the way a scene object places its children.
    static Affine FromTransform(Vec3 position, const Quat& rotation, Vec3 scale);
    static Affine Translation(Vec3 p);
    static Affine Scaling(Vec3 s);

    Affine operator*(const Affine& o) const;
    Vec3 Apply(Vec3 p) const;
    Vec2 ApplyXY(Vec2 p) const { return Apply(Vec3(p.x, p.y, 0.0f)).xy(); }
    // The x/y columns of the linear part (where the local axes point on screen).
    Vec2 AxisX() const { return {m[0][0], m[0][1]}; }
    Vec2 AxisY() const { return {m[1][0], m[1][1]}; }
    // Inverts the flat part (x and y only); false when it is degenerate (a
    // scale of 0 on an axis), in which case `local` is left untouched.
    bool InverseApplyXY(Vec2 world, Vec2& local) const;
};

}  // namespace ph
