#pragma once

#include <cstdint>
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
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    // Unique for the life of the process (never reused), so caches can key on it.
    std::uint64_t id() const { return id_; }
    // Grows when the pixels change (Replace).
    std::uint64_t version() const { return version_; }
    // Swaps in new pixels (takes ownership); the renderer re-uploads them.
    void Replace(SDL_Surface* surface);

  private:
    explicit Bitmap(SDL_Surface* surface);
    SDL_Surface* surface_ = nullptr;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace ph
