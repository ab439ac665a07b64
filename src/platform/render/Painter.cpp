#include "platform/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Bitmap.h"
#include "platform/render/TextureCache.h"

namespace ph {

namespace {

// A screen coordinate as a whole pixel. Far-off values (an object authored or
// moved a billion pixels away) are pinned well outside any screen first, so
// that neither the conversion nor the sizes taken from it overflow an int.
int Pixel(float v, float (*round)(float)) {
    constexpr float kFarthest = 1 << 24;
    if (!(v > -kFarthest)) return -(1 << 24);
    if (!(v < kFarthest)) return 1 << 24;
    return static_cast<int>(round(v));
}
float RoundHalfAway(float v) {
    return std::round(v);
}
float Floor(float v) {
    return std::floor(v);
}
float Ceil(float v) {
    return std::ceil(v);
}
// A quad of a mesh made by Mesh::AddQuad (corners lower-left, lower-right,
// upper-right, upper-left in its local space) that is still a rectangle in
// target pixels (turned and mirrored at most) and of one colour, seen as a
// rectangle copy: its centre, size, turn and which texture area it shows.
struct RectQuad {
    SDL_FPoint center;
    float width, height;   // along the quad's own x and y edges
    double angle;          // degrees, clockwise on screen
    bool mirrored;         // the quad's y edge points the other way from a turn
    float u0, v0, u1, v1;  // texture at the (lower-left) and (upper-right) corners
    SDL_Color color;
};

}  // namespace

struct Painter::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<RectQuad> quads;
};

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), scratch_(std::make_unique<Scratch>()) {
    SDL_GetRendererOutputSize(renderer_, &targetWidth_, &targetHeight_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {
bool AsRectQuad(const SDL_Vertex* q, const int* idx, int base, RectQuad& out) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) {
        if (idx[k] != base + kQuad[k]) return false;
    }
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!same(q[0].color, q[1].color) || !same(q[0].color, q[2].color) ||
        !same(q[0].color, q[3].color)) {
        return false;
    }
    // Texture coordinates as AddQuad lays them out.
    if (q[0].tex_coord.y != q[1].tex_coord.y || q[1].tex_coord.x != q[2].tex_coord.x ||
        q[2].tex_coord.y != q[3].tex_coord.y || q[3].tex_coord.x != q[0].tex_coord.x) {
        return false;
    }
    float ex = q[1].position.x - q[0].position.x, ey = q[1].position.y - q[0].position.y;
    float fx = q[3].position.x - q[0].position.x, fy = q[3].position.y - q[0].position.y;
    float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w < 1e-3f || h < 1e-3f) return false;
    // A parallelogram with a right angle: the opposite corner closes it.
    float gx = q[2].position.x - q[0].position.x - ex - fx;
    float gy = q[2].position.y - q[0].position.y - ey - fy;
    if (std::fabs(gx) > 0.05f || std::fabs(gy) > 0.05f) return false;
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;
    out.center = {q[0].position.x + (ex + fx) * 0.5f, q[0].position.y + (ey + fy) * 0.5f};
    out.width = w;
    out.height = h;
    out.angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
    // On screen (y down) an unmirrored quad's y edge points up: a
    // counter-clockwise turn of the x edge by 90 degrees.
    out.mirrored = (ex * fy - ey * fx) > 0;
    out.u0 = q[0].tex_coord.x;
    out.v0 = q[0].tex_coord.y;
    out.u1 = q[2].tex_coord.x;
    out.v1 = q[2].tex_coord.y;
    out.color = q[0].color;
    return true;
}
// 0 to 3 for a turn of that many quarters clockwise (within a hair), -1
// for any other turn.
int QuarterTurns(double angle) {
    double quarters = angle / 90.0;
    double whole = std::round(quarters);
    if (std::fabs(quarters - whole) > 1e-5) return -1;
    return static_cast<int>(((static_cast<long>(whole) % 4) + 4) % 4);
}
}  // namespace

void Painter::DrawMesh(const Bitmap* bitmap, const Mesh& mesh) {
    if (mesh.empty()) return;
    SDL_Texture* texture = nullptr;
    if (bitmap) {
        texture = textures_.Get(*bitmap);
        if (!texture) return;
    }
    auto& out = scratch_->vertices;
    out.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        Vec2 p = space_.ApplyXY(v.position);
        out[i].position = {p.x, p.y};
        out[i].tex_coord = {v.uv.x, v.uv.y};
        out[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                        Channel(v.color.a)};
    }
    // Rectangles go as rectangle copies and fills, which every renderer (the
    // software one above all) does much faster than triangles; anything else
    // (a radial fill, a sheared placement) as triangles.
    const int* idx = mesh.indices.data();
    int indexCount = static_cast<int>(mesh.indices.size());
    int vertexCount = static_cast<int>(out.size());
    auto& quads = scratch_->quads;
    quads.clear();
    bool allQuads = vertexCount % 4 == 0 && indexCount == vertexCount / 4 * 6;
    for (int q = 0; allQuads && q < vertexCount / 4; ++q) {
        RectQuad r;
        // Upright and quarter-turned rectangles go as copies. Other turns are
        // no faster as copies than as triangles. Quarter turns must not go as
        // triangles: SDL's software renderer takes two triangles that make an
        // axis-aligned rectangle for an unturned copy, and smears a turned
        // picture (an upright pin) across it.
        allQuads =
            AsRectQuad(out.data() + q * 4, idx + q * 6, q * 4, r) && QuarterTurns(r.angle) >= 0;
        if (allQuads) quads.push_back(r);
    }
    if (!allQuads) {
        SDL_RenderGeometry(renderer_, texture, out.data(), vertexCount, idx, indexCount);
        ++drawCalls_;
        triangles_ += indexCount / 3;
        return;
    }
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    for (const RectQuad& r : quads) {
        // Edges snap to whole pixels, each edge the same way for the pieces on
        // both sides of it, so the pieces of a sliced sprite meet without a
        // gap or an overlap (a seam).
        // A quarter-turned quad covers its height across and its width down.
        const int turns = QuarterTurns(r.angle);
        const bool sideways = turns % 2 == 1;
        const float across = sideways ? r.height : r.width;
        const float down = sideways ? r.width : r.height;
        int x0 = Pixel(r.center.x - across * 0.5f, RoundHalfAway);
        int x1 = Pixel(r.center.x + across * 0.5f, RoundHalfAway);
        int y0 = Pixel(r.center.y - down * 0.5f, RoundHalfAway);
        int y1 = Pixel(r.center.y + down * 0.5f, RoundHalfAway);
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture) {
            // Opaque fills need no blending (much faster in software).
            SDL_SetRenderDrawBlendMode(renderer_,
                                       r.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, r.color.r, r.color.g, r.color.b, r.color.a);
            SDL_RenderFillRect(renderer_, &dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            ++drawCalls_;
            continue;
        }
        // Unmirrored, the texture's top row (v0 > v1 means v1 is at the top)
        // is drawn at the top of dst; mirrors become flips.
        float uA = r.u0, uB = r.u1, vTop = r.v1, vBottom = r.v0;
        int flip = SDL_FLIP_NONE;
        if (uA > uB) {
            std::swap(uA, uB);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (vTop > vBottom) {
            std::swap(vTop, vBottom);
            flip |= SDL_FLIP_VERTICAL;
        }
        if (r.mirrored) flip ^= SDL_FLIP_VERTICAL;
        int sx0 = static_cast<int>(std::lround(uA * tw));
        int sx1 = static_cast<int>(std::lround(uB * tw));
        int sy0 = static_cast<int>(std::lround(vTop * th));
        int sy1 = static_cast<int>(std::lround(vBottom * th));
        SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
        SDL_SetTextureColorMod(texture, r.color.r, r.color.g, r.color.b);
        SDL_SetTextureAlphaMod(texture, r.color.a);
        if (turns != 0) {
            // The copy is laid out unturned about the covered area's centre,
            // then turned into it.
            const float w = static_cast<float>(sideways ? dst.h : dst.w);
            const float h = static_cast<float>(sideways ? dst.w : dst.h);
            const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
            SDL_FRect unturned{cx - w * 0.5f, cy - h * 0.5f, w, h};
            SDL_RenderCopyExF(renderer_, texture, &src, &unturned, 90.0 * turns, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        } else if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        ++drawCalls_;
        triangles_ += 2;
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

void Painter::DrawLine(Vec2 a, Vec2 b, Color color, float width) {
    Vec2 pa = space_.ApplyXY(a);
    Vec2 pb = space_.ApplyXY(b);
    Vec2 d = pb - pa;
    float len = d.Length();
    if (len < 1e-4f) return;
    Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    SDL_Vertex v[4] = {{{pa.x + n.x, pa.y + n.y}, c, {0, 0}},
                       {{pb.x + n.x, pb.y + n.y}, c, {0, 0}},
                       {{pb.x - n.x, pb.y - n.y}, c, {0, 0}},
                       {{pa.x - n.x, pa.y - n.y}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    ++drawCalls_;
    triangles_ += 2;
}

void Painter::FillRect(const Rect& rect, Color color) {
    Mesh mesh;
    mesh.AddQuad(rect, {{0, 0}, {1, 1}}, color);
    DrawMesh(nullptr, mesh);
}

namespace {
Rect PixelBounds(const Affine& space, const Rect& r) {
    Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : corners) {
        Vec2 p = space.ApplyXY(c);
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}
}  // namespace

void Painter::PushClip(const Rect& rect) {
    Rect pixels = PixelBounds(space_, rect);
    if (!clips_.empty()) pixels = Rect::Intersect(pixels, clips_.back());
    clips_.push_back(pixels);
    ApplyClip();
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    int x0 = Pixel(c.min.x, Floor);
    int y0 = Pixel(c.min.y, Floor);
    int x1 = Pixel(c.max.x, Ceil);
    int y1 = Pixel(c.max.y, Ceil);
    // An empty clip must still clip everything (SDL reads w = 0 as "no clip").
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (x1 <= x0 || y1 <= y0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool Painter::Visible(const Rect& spaceBounds) const {
    Rect p = PixelBounds(space_, spaceBounds);
    Rect limit =
        clips_.empty()
            ? Rect{{0, 0}, {static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)}}
            : clips_.back();
    return p.max.x >= limit.min.x && p.min.x <= limit.max.x && p.max.y >= limit.min.y &&
           p.min.y <= limit.max.y;
}

}  // namespace ph
