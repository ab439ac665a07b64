#pragma once

#include <functional>

namespace ph {

// Whether the application is in front of the player (Foreground) or behind
// other apps, minimised or without the focus (Background).
enum class AppState { Background = 0, Foreground = 1 };

const char* AppStateName(AppState state);  // "Background", "Foreground"

// The application's state as the system reports it. The window reports its
// minimise, restore and focus events here; the automation driver can report
// a change too. A report that changes nothing is ignored; a change reaches
// every listener at once, on the main thread. A run starts in Foreground.
class ApplicationState {
  public:
    ApplicationState() = delete;

    static AppState Get();
    static void Report(AppState state);

    // Returns an id for Unsubscribe.
    static int Subscribe(std::function<void(AppState)> listener);
    static void Unsubscribe(int id);
};

}  // namespace ph
