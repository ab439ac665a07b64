#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderSurface.h"

struct SDL_Window;

namespace ph {

// How the window draws. Gpu is SDL's accelerated renderer (OpenGL here);
// Software is SDL's own software renderer drawing into the window, the same
// renderer that draws headless screenshots. Auto takes Gpu where the machine
// has graphics hardware and Software where it has none: there an OpenGL
// driver is a software rasteriser too (Mesa's llvmpipe), which costs far
// more memory and start-up time for no faster frames.
enum class RendererChoice { Auto, Gpu, Software };

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "PinHaven";
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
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

    // True where the system shows graphics hardware to draw with. On Linux
    // desktops that is a kernel render node (/dev/dri/renderD*) or NVIDIA's
    // own device; elsewhere it is taken as present.
    static bool HasGraphicsHardware();

    // Sets the window's icon from `WindowOptions::iconSprite`. Not done by
    // Open: rasterising it would delay the first frame, so the loop calls it
    // once that frame is on screen.
    void ShowIcon();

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
    std::string iconSprite_;
    long long fingerId_ = -1;  // the finger that is the primary pointer, -1 for none
    bool mouseDown_ = false;
};

}  // namespace ph
