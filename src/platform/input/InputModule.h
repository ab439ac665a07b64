#pragma once

#include <deque>

#include "platform/app/EngineModule.h"
#include "platform/core/Vec2.h"
#include "platform/input/PointerState.h"

namespace ph {

// The input phase: turns queued pointer events into this frame's pointer
// state. Moves are applied together; a press or a release ends the frame's
// events, so a quick click (press and release between two frames) shows as
// down in one frame and up in the next.
class InputModule : public EngineModule {
  public:
    static InputModule* Current();

    enum class EventType { Press, Release, Move };
    struct Event {
        EventType type;
        Vec2 screen;
    };
    void Queue(Event event) { queue_.push_back(event); }
    int queued() const { return static_cast<int>(queue_.size()); }

    const PointerState& state() const { return state_; }
    // Set by the UI during the input phase.
    void MarkOverUi(bool over) { state_.overUi = over; }
    void MarkPressOnUi(bool onUi) { state_.pressOnUi = onUi; }

    void OnInput(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

  private:
    std::deque<Event> queue_;
    PointerState state_;
};

}  // namespace ph
