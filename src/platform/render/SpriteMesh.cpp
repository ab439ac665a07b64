/*
 * Turns a rectangle, a sprite's borders and fill settings into textured geometry appended to a
 * mesh. Flips are settled first by swapping texture coordinates, so later steps interpolate from
 * uv.min to uv.max whichever is larger. A radial fill below 1 becomes one triangle fan and ignores
 * slicing; other cases become one quad or up to nine, each cut to the filled part before it is
 * added.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Sprite.h"

namespace ph {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A piece of the picture: where it goes and which texture area it shows.
struct Piece {
    Rect rect;
    Rect uv;
};

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Cuts a piece to the part inside `keep`, with the texture cut to match.
bool ClipPiece(Piece& p, const Rect& keep) {
    Rect r = Rect::Intersect(p.rect, keep);
    // Past this check p.rect has a width and height above zero, which the divisions below need.
    if (r.width() <= 0 || r.height() <= 0) return false;
    auto u = [&](float x) {
        return Lerp(p.uv.min.x, p.uv.max.x, (x - p.rect.min.x) / p.rect.width());
    };
    auto v = [&](float y) {
        return Lerp(p.uv.min.y, p.uv.max.y, (y - p.rect.min.y) / p.rect.height());
    };
    Rect uv{{u(r.min.x), v(r.min.y)}, {u(r.max.x), v(r.max.y)}};
    // The lambdas read p by reference, so the new texture area must be complete before p is
    // overwritten. A piece 0..100 wide showing u 0..1 and kept to 40 ends at u 0.4, or 0.6 when
    // flipped.
    p = {r, uv};
    return true;
}

// Column (or row) edges of a nine-slice along one axis: positions and
// texture coordinates. Borders shrink together when the rectangle is too small.
void SliceAxis(float lo, float hi, float borderLo, float borderHi, float nativeLength, float texLo,
               float texHi, float pos[4], float tex[4]) {
    float length = hi - lo;
    float sum = borderLo + borderHi;
    // Borders of 30 and 10 in a length of 20 are halved to 15 and 5: the inner edges meet and the
    // middle is empty.
    float shrink = (sum > length && sum > 0) ? length / sum : 1.0f;
    pos[0] = lo;
    pos[1] = lo + borderLo * shrink;
    pos[2] = hi - borderHi * shrink;
    pos[3] = hi;
    // The texture split uses the unshrunk borders, so a shrunk border still shows its whole strip,
    // squeezed.
    float a = nativeLength > 0 ? borderLo / nativeLength : 0;
    float b = nativeLength > 0 ? borderHi / nativeLength : 0;
    tex[0] = texLo;
    tex[1] = Lerp(texLo, texHi, a);
    tex[2] = Lerp(texLo, texHi, 1.0f - b);
    tex[3] = texHi;
}

Vec2 BoundaryPoint(const Rect& rect, float degrees) {
    Vec2 c = rect.center();
    Vec2 half = rect.size() * 0.5f;
    Vec2 dir{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
    // A ray almost parallel to an axis gets a huge distance there, so the other axis decides. In a
    // 200x100 rectangle at 45 degrees, tx is about 141 and ty about 71, so the ray ends on the top
    // side.
    float tx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e30f;
    float ty = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e30f;
    return c + dir * std::min(tx, ty);
}

void BuildRadial(Mesh& mesh, const Rect& rect, const Rect& uv, Color color,
                 const SpriteFill& fill) {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
    float start = kOriginAngle[std::clamp(fill.origin, 0, 3)];
    float dirSign = fill.clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    auto uvAt = [&](Vec2 p) {
        float tx = (p.x - rect.min.x) / rect.width();
        float ty = (p.y - rect.min.y) / rect.height();
        return Vec2{Lerp(uv.min.x, uv.max.x, tx), Lerp(uv.min.y, uv.max.y, ty)};
    };
    // The corners inside the sweep, in sweep order.
    Vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    std::pair<float, Vec2> inside[4];
    int count = 0;
    Vec2 c = rect.center();
    for (Vec2 corner : corners) {
        float angle = std::atan2(corner.y - c.y, corner.x - c.x) / kDegToRad;
        // How far along the sweep the corner lies. Adding 720 keeps fmod's argument positive, as
        // the difference can reach -360. Going clockwise from 90, a corner at 45 gives 45.
        float delta = std::fmod((angle - start) * dirSign + 720.0f, 360.0f);
        // A corner exactly at either end is left out because the boundary points added below
        // already cover it.
        if (delta > 0 && delta < sweep) inside[count++] = {delta, corner};
    }
    // The corners are listed counter-clockwise from the lower left, not from the start angle, and
    // a fan built out of order would fold over itself.
    for (int i = 1; i < count; ++i) {  // at most four: insertion sort
        for (int j = i; j > 0 && inside[j].first < inside[j - 1].first; --j) {
            std::swap(inside[j], inside[j - 1]);
        }
    }
    int first = static_cast<int>(mesh.vertices.size());
    auto add = [&](Vec2 p) { mesh.vertices.push_back({p, uvAt(p), color}); };
    add(c);
    add(BoundaryPoint(rect, start));
    for (int i = 0; i < count; ++i) add(inside[i].second);
    add(BoundaryPoint(rect, start + dirSign * sweep));
    mesh.AddFan(first, static_cast<int>(mesh.vertices.size()) - first);
}

}  // namespace

void SpriteMesh::Build(Mesh& mesh, const Sprite* sprite, const Rect& rect, Color color,
                       const Options& options) {
    // Texture coordinates of the lower-left and upper-right corners.
    Rect uv{{0.0f, 1.0f}, {1.0f, 0.0f}};
    if (options.flipX) std::swap(uv.min.x, uv.max.x);
    if (options.flipY) std::swap(uv.min.y, uv.max.y);

    const SpriteFill* fill = options.fill;
    bool partial = fill && fill->amount < 1.0f;
    if (partial && fill->method == FillMethod::Radial360) {
        BuildRadial(mesh, rect, uv, color, *fill);
        return;
    }

    Piece pieces[9];
    int count = 0;
    bool sliced = options.sliced && sprite && !sprite->border().empty();
    if (!sliced) {
        pieces[count++] = {rect, uv};
    } else {
        const SpriteBorder& b = sprite->border();
        // Borders and native size are scaled alike, so the scale changes the drawn border width
        // but cancels out of the texture split.
        float s = options.borderScale;
        Vec2 native = sprite->nativeSize();
        // With a flip the borders swap sides with the picture.
        float left = options.flipX ? b.right : b.left;
        float right = options.flipX ? b.left : b.right;
        float bottom = options.flipY ? b.top : b.bottom;
        float top = options.flipY ? b.bottom : b.top;
        float xs[4], us[4], ys[4], vs[4];
        SliceAxis(rect.min.x, rect.max.x, left * s, right * s, native.x * s, uv.min.x, uv.max.x, xs,
                  us);
        SliceAxis(rect.min.y, rect.max.y, bottom * s, top * s, native.y * s, uv.min.y, uv.max.y, ys,
                  vs);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                Rect r{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
                // A missing border or a middle squeezed to nothing gives an empty cell, so a bar
                // with only left and right borders makes three quads.
                if (r.width() <= 0 || r.height() <= 0) continue;
                pieces[count++] = {r, {{us[col], vs[row]}, {us[col + 1], vs[row + 1]}}};
            }
        }
    }

    Rect keep = rect;
    if (partial) {
        float amount = std::clamp(fill->amount, 0.0f, 1.0f);
        if (amount <= 0) return;
        bool fromEnd = fill->origin == 1;
        // Radial fills have already returned, so the else branch handles vertical ones.
        if (fill->method == FillMethod::Horizontal) {
            float w = rect.width() * amount;
            keep = fromEnd ? Rect{{rect.max.x - w, rect.min.y}, rect.max}
                           : Rect{rect.min, {rect.min.x + w, rect.max.y}};
        } else {
            float h = rect.height() * amount;
            keep = fromEnd ? Rect{{rect.min.x, rect.max.y - h}, rect.max}
                           : Rect{rect.min, {rect.max.x, rect.min.y + h}};
        }
    }
    for (int i = 0; i < count; ++i) {
        Piece p = pieces[i];
        // Clipping crops the picture instead of squeezing it: a sliced bar filling from the left
        // shows its right border only once the fill reaches it.
        if (partial && !ClipPiece(p, keep)) continue;
        mesh.AddQuad(p.rect, p.uv, color);
    }
}

}  // namespace ph
