/*
 * Opens an SDL window with a renderer, keeps Screen informed of its pixel size, and turns SDL
 * events into queued input and application state reports. Open tries the preferred kind of
 * renderer first and falls back to the other. Pointer events pass through ToScreen, which relies
 * on the sizes UpdateSize stored and on the letterbox it set. Mouse and touch feed the same
 * pointer queue, with mouseDown_ and fingerId_ deciding which finger may drive it.
 */
#include "platform/window/Window.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/ApplicationState.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"
#include "platform/window/Screen.h"

namespace ph {
namespace {

// SDL's software renderer drawing straight into the window's pixels (shared
// memory on X11). Without the hint SDL would put the window's pixels in a
// texture of an OpenGL renderer, paying for the driver after all.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Back to the default on failure, so the hint does not influence the accelerated renderer that
    // may be tried next.
    if (!renderer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    // Starts the video subsystem only if nobody has done so yet.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("no video");
    }
    // Touches arrive as touches only; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // From here on a failure also destroys the half-built Window, and its destructor skips the
    // handles that are still null. The error text is read before that, so the clean-up cannot
    // replace it.
    if (!w->window_) return fail("cannot open a window");
    // Auto means software only where no graphics hardware is found; an explicit choice skips that
    // check.
    const bool software = options.renderer == RendererChoice::Software ||
                          (options.renderer == RendererChoice::Auto && !HasGraphicsHardware());
    if (software) {
        w->renderer_ = CreateSoftwareRenderer(w->window_);
        if (!w->renderer_) {
            Log::Warning(std::string("SDL's software renderer cannot draw in this window (") +
                         SDL_GetError() + "); trying the accelerated one");
        }
    }
    // Reached when acceleration was wanted and also when the software renderer failed. If this
    // attempt fails too, software is the last resort.
    if (!w->renderer_) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
        if (!w->renderer_) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
            w->renderer_ = CreateSoftwareRenderer(w->window_);
        }
    }
    if (!w->renderer_) return fail("cannot make a renderer");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        const bool drawsInSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL's software renderer says it has vertical sync but copies its
        // frame to the window at once: the loop keeps its own pace then.
        w->vsync_ = !drawsInSoftware && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Drawing with SDL's \"") + (info.name ? info.name : "?") +
                  "\" renderer" +
                  (drawsInSoftware && options.renderer == RendererChoice::Auto
                       ? " (no graphics hardware: no /dev/dri render node)"
                       : ""));
    }
    w->ResetTextures(w->renderer_);
    w->iconSprite_ = options.iconSprite;
    // Needed before the first event or frame, since ToScreen and Screen depend on these sizes.
    w->UpdateSize();
    return w;
}

// Works at most once: the name is cleared even when loading fails, so later calls neither retry
// nor repeat the warning.
void Window::ShowIcon() {
    if (iconSprite_.empty()) return;
    std::string why;
    if (auto icon = Sprite::Load(iconSprite_, &why); icon && icon->bitmap()) {
        SDL_SetWindowIcon(window_, icon->bitmap()->surface());
    } else {
        Log::Warning("No window icon: " + why);
    }
    iconSprite_.clear();
}

// On desktop Linux a render node such as /dev/dri/renderD128 counts as hardware, and so does
// /dev/nvidia0. A missing or unreadable /dev/dri sets `ec`, which skips the loop rather than
// throwing. Other platforms are taken to have hardware.
bool Window::HasGraphicsHardware() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    std::filesystem::directory_iterator it("/dev/dri", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

Window::~Window() {
    // Done while the renderer still exists, because SDL_DestroyRenderer also frees the textures
    // made from it. The renderer then goes before the window it draws into.
    ResetTextures(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Stores the size both in window points and in drawable pixels. If the renderer cannot tell its
// output size, the two are taken as equal.
void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
        pixelWidth_ = windowWidth_;
        pixelHeight_ = windowHeight_;
    }
    Screen::SetPixelSize(pixelWidth_, pixelHeight_);
}

// In a 540x960 window with a 1080x1920 drawable both factors are 2, so the point (270, 480)
// becomes pixel (540, 960) before the letterbox maps it to design coordinates. A window size of
// zero uses a factor of 1 instead of dividing by it.
Window::Point Window::ToScreen(float windowX, float windowY) const {
    // Window points to drawable pixels (they differ on high-DPI displays).
    float kx = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / windowWidth_ : 1.0f;
    float ky = windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / windowHeight_ : 1.0f;
    Vec2 s = Screen::letterbox().PixelToScreen({windowX * kx, windowY * ky});
    return {s.x, s.y};
}

// Empties SDL's queue and returns false once a quit was seen. Events queued after the quit are
// still handled.
bool Window::PumpEvents() {
    bool keepRunning = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateSize();
                }
                // Minimised or left for another window: the app is in the
                // background until it is restored or has the focus again.
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ApplicationState::Report(AppState::Background);
                } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                           ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ApplicationState::Report(AppState::Foreground);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:  // phones
                ApplicationState::Report(AppState::Background);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ApplicationState::Report(AppState::Foreground);
                break;
            case SDL_MOUSEMOTION: {
                // Drops mouse events that SDL derives from touches; the finger cases below handle
                // those, and a touch would otherwise be queued twice.
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                Point p =
                    ToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                Input::QueueMove({p.x, p.y});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                Point p =
                    ToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                bool down = ev.type == SDL_MOUSEBUTTONDOWN;
                // Remembered so that a finger landing while the button is held does not become the
                // pointer.
                mouseDown_ = down;
                if (down) {
                    Input::QueuePress({p.x, p.y});
                } else {
                    Input::QueueRelease({p.x, p.y});
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the primary pointer until it lifts.
                long long id = static_cast<long long>(ev.tfinger.fingerId);
                // A negative fingerId_ means no finger is tracked. If a second finger lands while
                // the first is down, its events are ignored; it is not adopted when the first
                // lifts either, because only a new touch can set the id.
                if (ev.type == SDL_FINGERDOWN && fingerId_ < 0 && !mouseDown_) fingerId_ = id;
                if (id != fingerId_) break;
                // Finger positions are 0..1 across the window.
                Point p = ToScreen(ev.tfinger.x * windowWidth_, ev.tfinger.y * windowHeight_);
                if (ev.type == SDL_FINGERDOWN) {
                    Input::QueuePress({p.x, p.y});
                } else if (ev.type == SDL_FINGERUP) {
                    Input::QueueRelease({p.x, p.y});
                    fingerId_ = -1;
                } else {
                    Input::QueueMove({p.x, p.y});
                }
                break;
            }
            default:
                break;
        }
    }
    return keepRunning;
}

void Window::Present() {
    SDL_RenderPresent(renderer_);
}

// Call this after drawing and before Present, since SDL does not keep the back buffer's content
// valid once it has been presented.
bool Window::SavePng(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::string why;
    // Reads in the same pixel format as the surface, using the surface's own pitch, so the rows
    // land where the PNG writer will look for them.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    // Errors are gathered in `why` instead of returning early, so that the surface is freed on
    // success and failure alike.
    if (!ok) why = "cannot read the frame: " + std::string(SDL_GetError());
    if (ok) ok = WritePngFile(shot, file, why);
    if (!ok && error) *error = why;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace ph
