#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/EngineModule.h"

namespace ph {

class RenderSurface;

// What the last drawn frame cost, for the debug overlay and benchmarks.
struct FrameStats {
    int sprites = 0;
    int uiGraphics = 0;
    int drawCalls = 0;
    int triangles = 0;
    int textures = 0;
};

// The engine's render phase. With a surface that draws every frame (the
// window) it draws and presents each frame. Headless there is no such
// surface and nothing is drawn, unless a screenshot is asked for: the next
// render phase then draws one frame offscreen at the design resolution (or
// into the attached surface) and saves it.
class RenderModule : public EngineModule {
  public:
    // The render module of the running engine, or null.
    static RenderModule* Current();

    // Not owned; null detaches. The surface must outlive its attachment.
    void AttachSurface(RenderSurface* surface) { surface_ = surface; }
    RenderSurface* surface() const { return surface_; }

    // Saves the next frame drawn as a PNG; `done` is told whether it worked.
    using ScreenshotDone = std::function<void(bool ok, const std::string& error)>;
    void RequestScreenshot(std::filesystem::path file, ScreenshotDone done = {});
    bool screenshotPending() const { return screenshot_.has_value(); }
    // Size of headless screenshots (default: the design resolution).
    void SetOffscreenSize(int width, int height);

    // The physics outline overlay (`--physics-debug`).
    void SetPhysicsDebug(bool on) { physicsDebug_ = on; }
    bool physicsDebug() const { return physicsDebug_; }

    // Draws the current frame into `surface` now (tests and tools); does not present.
    FrameStats DrawInto(RenderSurface& surface);
    const FrameStats& lastFrame() const { return last_; }
    unsigned long long framesDrawn() const { return framesDrawn_; }

    void OnRender(Engine& engine) override;
    void OnQuit(Engine& engine) override;

  private:
    struct Screenshot {
        std::filesystem::path file;
        ScreenshotDone done;
    };
    RenderSurface* surface_ = nullptr;
    std::optional<Screenshot> screenshot_;
    int offscreenWidth_ = 1080;
    int offscreenHeight_ = 1920;
    bool physicsDebug_ = false;
    FrameStats last_;
    unsigned long long framesDrawn_ = 0;
};

}  // namespace ph
