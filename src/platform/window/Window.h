#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderSurface.h"

struct SDL_Window;

namespace ph {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "PinHaven";
    bool vsync = true;
    // A sprite asset shown as the window's icon ("" for none).
    std::string iconSprite = "sprites/app/icon";
};

// The game window: resizable, high-DPI aware, letterboxing the design area
// into whatever size it has, presenting with vertical sync when the driver
// offers it. Its events feed Input (mouse and first finger as the primary
// pointer) and tell the loop when the player closes it.
class Window : public RenderSurface {
  public:
    // Null (with `error`) when there is no display or SDL cannot make a window.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window() override;

    // Handles every pending event; false once the player asked to quit.
    bool PumpEvents();
    bool vsync() const { return vsync_; }
    SDL_Window* window() const { return window_; }

    SDL_Renderer* renderer() const override { return renderer_; }
    int pixelWidth() const override { return pixelWidth_; }
    int pixelHeight() const override { return pixelHeight_; }
    bool drawsEveryFrame() const override { return true; }
    void Present() override;
    bool SavePng(const std::filesystem::path& file, std::string* error) override;

  private:
    Window() = default;
    void UpdateSize();
    // Window coordinates (points, top-left origin) to screen coordinates.
    struct Point {
        float x, y;
    };
    Point ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool vsync_ = false;
    long long fingerId_ = -1;  // the finger that is the primary pointer, -1 for none
    bool mouseDown_ = false;
};

}  // namespace ph
