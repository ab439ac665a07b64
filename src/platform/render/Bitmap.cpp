#include "platform/render/Bitmap.h"

#include <SDL.h>

#include <atomic>

namespace ph {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}
}  // namespace

Bitmap::Bitmap(SDL_Surface* surface) : surface_(surface), id_(NextId()) {}

Bitmap::~Bitmap() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return nullptr;
    return std::shared_ptr<Bitmap>(new Bitmap(surface));
}

std::shared_ptr<Bitmap> Bitmap::Solid(int width, int height, std::uint32_t rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Uint32 pixel =
        SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                    static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba));
    SDL_FillRect(s, nullptr, pixel);
    return FromSurface(s);
}

int Bitmap::width() const {
    return surface_ ? surface_->w : 0;
}
int Bitmap::height() const {
    return surface_ ? surface_->h : 0;
}

void Bitmap::Replace(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    ++version_;
}

}  // namespace ph
