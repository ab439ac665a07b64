#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Surface;

namespace ph {

// Pixels in memory (32-bit RGBA), the source of a texture. Sprites and text
// labels own bitmaps; the renderer uploads each one once to its texture cache
// and again only when its version changes, so nothing is rasterised or
// uploaded per frame.
class Bitmap : public std::enable_shared_from_this<Bitmap> {
  public:
    // Takes ownership of `surface`, converting it to RGBA32 when needed. Null
    // when `surface` is null or cannot be converted.
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    // A bitmap of one colour (tests and untextured shapes).
    static std::shared_ptr<Bitmap> Solid(int width, int height, std::uint32_t rgba);
    // A bitmap of a known size whose pixels `make` draws when they are first
    // needed (a sprite is rasterised when first drawn, never in a run that
    // draws nothing). Its pixels can be let go once uploaded and are drawn
    // again if asked for. `make` must give a picture of that size.
    using PixelMaker = std::function<SDL_Surface*()>;
    static std::shared_ptr<Bitmap> Deferred(int width, int height, PixelMaker make);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    // The pixels; a deferred bitmap makes them now if it has none (null when
    // that fails, with an error logged once).
    SDL_Surface* surface() const;
    // Whether the pixels can be made again, so that a copy uploaded to the
    // renderer need not stay in memory beside it.
    bool canReleasePixels() const { return static_cast<bool>(make_); }
    // Frees the pixels of a deferred bitmap (nothing for others).
    void ReleasePixels() const;
    bool pixelsInMemory() const { return surface_ != nullptr; }
    // Unique for the life of the process (never reused), so caches can key on it.
    std::uint64_t id() const { return id_; }
    // Grows when the pixels change (Replace).
    std::uint64_t version() const { return version_; }
    // How many times deferred bitmaps have drawn their pixels in this process
    // (each rasterised sprite once per renderer that uploads it).
    static std::uint64_t picturesMade();
    // Swaps in new pixels (takes ownership); the renderer re-uploads them.
    void Replace(SDL_Surface* surface);

  private:
    explicit Bitmap(SDL_Surface* surface);
    mutable SDL_Surface* surface_ = nullptr;
    PixelMaker make_;
    int width_ = 0;
    int height_ = 0;
    mutable bool makeFailed_ = false;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace ph
