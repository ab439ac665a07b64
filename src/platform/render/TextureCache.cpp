/*
 * Maps each bitmap's id to an SDL texture and reuses it while the bitmap's version stays the same.
 * Get uploads on demand, Sweep drops entries whose bitmap has gone, and Clear drops all of them.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/render/Bitmap.h"

namespace ph {

// The textures belong to renderer_, so the cache has to be destroyed before that renderer is.
TextureCache::~TextureCache() {
    Clear();
}

SDL_Texture* TextureCache::Get(const Bitmap& bitmap) {
    Entry& e = entries_[bitmap.id()];
    if (e.texture && e.version == bitmap.version()) return e.texture;
    // A version that failed is not tried again; a new version gets another attempt.
    if (e.failed && e.version == bitmap.version()) return nullptr;
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    // A weak reference lets Sweep notice the bitmap's end without the cache keeping it alive.
    e.owner = bitmap.weak_from_this();
    e.version = bitmap.version();
    e.failed = false;
    if (!bitmap.surface()) {
        e.failed = true;
        return nullptr;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, bitmap.surface());
    if (!e.texture) {
        e.failed = true;
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    ++uploads_;
    // The renderer has its own copy now; pixels that can be made again go
    // (another renderer, a screenshot's, makes them anew).
    if (bitmap.canReleasePixels()) bitmap.ReleasePixels();
    return e.texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [id, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    entries_.clear();
}

}  // namespace ph
