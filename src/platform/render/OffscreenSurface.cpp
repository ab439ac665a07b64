/*
 * Pairs an SDL surface with a software renderer that draws into its memory, so pixels can be read
 * without a display. Create() sets the members step by step, and when a step fails the destructor
 * releases whatever was already made.
 */
#include "platform/render/OffscreenSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/PngFile.h"

namespace ph {

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height,
                                                           std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenSurface> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("an offscreen picture needs a size");
    std::unique_ptr<OffscreenSurface> s(new OffscreenSurface());
    s->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s->surface_) return fail("cannot make an offscreen picture");
    s->renderer_ = SDL_CreateSoftwareRenderer(s->surface_);
    if (!s->renderer_) return fail("cannot make a software renderer");
    s->width_ = width;
    s->height_ = height;
    s->ResetTextures(s->renderer_);
    return s;
}

OffscreenSurface::~OffscreenSurface() {
    // Textures belong to the renderer, and the renderer draws into the surface, so each is let go
    // before the thing it depends on.
    ResetTextures(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenSurface::SavePng(const std::filesystem::path& file, std::string* error) {
    std::string why;
    if (!WritePngFile(surface_, file, why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

Color OffscreenSurface::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // SDL may hold drawing commands in a batch; flushing makes them reach the surface before it is
    // read.
    SDL_RenderFlush(renderer_);
    // Rows are pitch bytes apart, which can exceed width times 4 when they are padded.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace ph
