#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/render/RenderSurface.h"

struct SDL_Surface;

namespace ph {

// A picture in memory drawn by SDL's software renderer: headless screenshots
// and rendering tests. Needs no display and no video driver.
class OffscreenSurface : public RenderSurface {
  public:
    // Null (with `error`) when SDL cannot make the picture or its renderer.
    static std::unique_ptr<OffscreenSurface> Create(int width, int height,
                                                    std::string* error = nullptr);
    ~OffscreenSurface() override;

    SDL_Renderer* renderer() const override { return renderer_; }
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    bool drawsEveryFrame() const override { return false; }
    void Present() override {}
    bool SavePng(const std::filesystem::path& file, std::string* error) override;

    // The colour of one pixel of the last frame (x right, y down from the top-left).
    Color PixelAt(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }

  private:
    OffscreenSurface() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ph
