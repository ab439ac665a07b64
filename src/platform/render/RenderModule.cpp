/*
 * Runs the render phase and serves screenshot requests. RequestScreenshot only stores the request;
 * the next OnRender takes it, draws through DrawInto, saves and reports. Without a request,
 * OnRender draws and presents the attached surface if that wants every frame. DrawInto is the
 * shared way to FrameRenderer and keeps the statistics and frame count.
 */
#include "platform/render/RenderModule.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenSurface.h"

namespace ph {
namespace {
// After the game's own modules: drawing is the last thing of a frame.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("render", 1000, [] { return std::make_unique<RenderModule>(); });
}  // namespace

RenderModule* RenderModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->module<RenderModule>() : nullptr;
}

void RenderModule::RequestScreenshot(std::filesystem::path file, ScreenshotDone done) {
    screenshot_ = Screenshot{std::move(file), std::move(done)};
}

void RenderModule::SetOffscreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        offscreenWidth_ = width;
        offscreenHeight_ = height;
    }
}

FrameStats RenderModule::DrawInto(RenderSurface& surface) {
    Engine* engine = Engine::Current();
    // Without a running engine, last_ and the frame count stay as they were.
    if (!engine) return {};
    last_ = FrameRenderer::Draw(*engine, surface, physicsDebug_);
    ++framesDrawn_;
    return last_;
}

void RenderModule::OnRender(Engine&) {
    if (screenshot_) {
        // The request is taken out before anything is drawn, so `done` may ask for another
        // screenshot, which then waits for the next OnRender.
        Screenshot shot = std::move(*screenshot_);
        screenshot_.reset();
        std::unique_ptr<OffscreenSurface> offscreen;
        RenderSurface* target = surface_;
        std::string error;
        if (!target) {
            offscreen = OffscreenSurface::Create(offscreenWidth_, offscreenHeight_, &error);
            target = offscreen.get();
        }
        bool ok = false;
        if (target) {
            DrawInto(*target);
            ok = target->SavePng(shot.file, &error);
            // Presented only after saving, since SavePng writes the frame as it stands before
            // Present.
            if (target == surface_) surface_->Present();
        }
        if (ok) {
            Log::Info("Screenshot saved to " + shot.file.string());
        } else {
            Log::Error("Screenshot failed: " + error);
        }
        if (shot.done) shot.done(ok, error);
        return;
    }
    if (surface_ && surface_->drawsEveryFrame()) {
        DrawInto(*surface_);
        surface_->Present();
    }
}

void RenderModule::OnQuit(Engine&) {
    surface_ = nullptr;
}

}  // namespace ph
