#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/TextureCache.h"

struct SDL_Renderer;

namespace ph {

// Where frames are drawn: the game window, or an offscreen picture for
// screenshots and tests. Both are SDL renderers; they differ in where the
// pixels go and in whether a frame is drawn every frame.
class RenderSurface {
  public:
    virtual ~RenderSurface() = default;

    virtual SDL_Renderer* renderer() const = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // True for the window: a frame is drawn in every render phase. False for
    // offscreen targets, which draw only when asked.
    virtual bool drawsEveryFrame() const = 0;
    // Shows the drawn frame (the window); nothing for offscreen targets.
    virtual void Present() = 0;
    // Writes the frame drawn last (before Present) as a PNG file.
    virtual bool SavePng(const std::filesystem::path& file, std::string* error) = 0;

    TextureCache& textures() { return *textures_; }

  protected:
    // Called by implementations once their renderer exists, and with null
    // before they destroy it (textures go first).
    void ResetTextures(SDL_Renderer* renderer) {
        textures_.reset();
        if (renderer) textures_ = std::make_unique<TextureCache>(renderer);
    }

  private:
    std::unique_ptr<TextureCache> textures_;
};

}  // namespace ph
