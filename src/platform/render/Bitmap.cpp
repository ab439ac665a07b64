/*
 * Stores SDL surfaces converted to RGBA32, either handed over by the caller or drawn on demand by
 * a stored maker. A set make_ marks a bitmap as deferred: its size then comes from the stored
 * numbers, surface() fills surface_ when it is empty, and ReleasePixels() empties it so that a
 * later call draws it again. Replace() ends that mode by dropping the maker and raises the
 * version.
 */
#include "platform/render/Bitmap.h"

#include <SDL.h>

#include <atomic>
#include <string>

#include "platform/log/Log.h"

namespace ph {
namespace {
std::atomic<std::uint64_t> gPicturesMade{0};

// Ids start at 1, and the atomic counter keeps them distinct even when bitmaps are made on several
// threads.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Consumes its argument: a conversion frees the input even when it fails, so callers may use only
// the returned pointer.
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
    // Red is the top byte and alpha the lowest: 0xFF000080 gives red 255 and alpha 128.
    Uint32 pixel =
        SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                    static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba));
    SDL_FillRect(s, nullptr, pixel);
    return FromSurface(s);
}

std::shared_ptr<Bitmap> Bitmap::Deferred(int width, int height, PixelMaker make) {
    if (width <= 0 || height <= 0 || !make) return nullptr;
    std::shared_ptr<Bitmap> bitmap(new Bitmap(nullptr));
    bitmap->make_ = std::move(make);
    bitmap->width_ = width;
    bitmap->height_ = height;
    return bitmap;
}

int Bitmap::width() const {
    if (make_) return width_;
    return surface_ ? surface_->w : 0;
}
int Bitmap::height() const {
    if (make_) return height_;
    return surface_ ? surface_->h : 0;
}

std::uint64_t Bitmap::picturesMade() {
    return gPicturesMade.load();
}

SDL_Surface* Bitmap::surface() const {
    // After one failure the maker is not run again, so this stays null until Replace() supplies
    // pixels.
    if (surface_ || !make_ || makeFailed_) return surface_;
    ++gPicturesMade;
    SDL_Surface* made = ToRgba(make_());
    // width() and height() have already promised a size, so a picture of another size counts as a
    // failure.
    if (made && (made->w != width_ || made->h != height_)) {
        Log::Error("A picture came out " + std::to_string(made->w) + "x" + std::to_string(made->h) +
                   " instead of " + std::to_string(width_) + "x" + std::to_string(height_));
        SDL_FreeSurface(made);
        made = nullptr;
    }
    makeFailed_ = made == nullptr;
    surface_ = made;
    return surface_;
}

void Bitmap::ReleasePixels() const {
    if (!make_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Bitmap::Replace(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    // Pixels given in code stay: they cannot be made again.
    make_ = nullptr;
    ++version_;
}

}  // namespace ph
