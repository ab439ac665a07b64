#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace ph {

class Bitmap;

// The textures of one render target's renderer, one per bitmap, uploaded on
// first use and again only when the bitmap's pixels change. Textures of
// bitmaps that no longer exist are freed by Sweep (once a frame).
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null (with an error logged once per bitmap) when the upload fails.
    SDL_Texture* Get(const Bitmap& bitmap);
    void Sweep();
    void Clear();
    int size() const { return static_cast<int>(entries_.size()); }
    int uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<const Bitmap> owner;  // expires with the bitmap
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        bool failed = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace ph
