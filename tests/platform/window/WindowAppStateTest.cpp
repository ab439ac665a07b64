/*
 * Pushes synthetic SDL window events through a real Window and checks the state that
 * ApplicationState then holds. The state is shared by the whole process, so the test sets it
 * before subscribing and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/ApplicationState.h"
#include "platform/window/Window.h"

namespace ph {
namespace {

// The window's own events tell the app's state: minimised or without the
// focus is the background, restored or focused again the foreground.
TEST(WindowAppStateTest, MinimiseRestoreAndFocusEventsReportTheAppState) {
    // Must come before the window opens, since SDL picks its driver when video starts. The final 0
    // keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowOptions{}, &error);
    if (!window) GTEST_SKIP() << "no window on this machine: " << error;
    ApplicationState::Report(AppState::Foreground);
    int heard = 0;
    int id = ApplicationState::Subscribe([&](AppState) { ++heard; });

    struct Case {
        Uint8 event;
        AppState state;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, AppState::Background},
        {SDL_WINDOWEVENT_FOCUS_LOST, AppState::Background},  // no change, nothing heard
        {SDL_WINDOWEVENT_RESTORED, AppState::Foreground},
        {SDL_WINDOWEVENT_FOCUS_LOST, AppState::Background},
        {SDL_WINDOWEVENT_FOCUS_GAINED, AppState::Foreground},
    };
    for (const Case& c : cases) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = c.event;
        ev.window.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&ev);
        EXPECT_TRUE(window->PumpEvents());
        // The cast prints the event as a number; a Uint8 would be streamed as a character.
        EXPECT_EQ(ApplicationState::Get(), c.state) << static_cast<int>(c.event);
    }
    // Five events but four changes: losing the focus while minimised leaves the state at
    // Background.
    EXPECT_EQ(heard, 4);
    // The listener refers to a local counter, so it goes before the last report.
    ApplicationState::Unsubscribe(id);
    ApplicationState::Report(AppState::Foreground);
}

}  // namespace
}  // namespace ph
