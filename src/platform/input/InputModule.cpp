#include "platform/input/InputModule.h"

#include "platform/app/Engine.h"

namespace ph {
namespace {
// First of the frame: everything after it reads this frame's pointer.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("input", 10, [] { return std::make_unique<InputModule>(); });
}  // namespace

InputModule* InputModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->module<InputModule>() : nullptr;
}

void InputModule::OnInput(Engine&) {
    state_.down = false;
    state_.up = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        if (e.type == EventType::Move) {
            state_.screenPosition = e.screen;
            queue_.pop_front();
            continue;
        }
        bool press = e.type == EventType::Press;
        if (press == state_.held) {
            // A press while down or a release while up changes nothing but the position.
            state_.screenPosition = e.screen;
            queue_.pop_front();
            continue;
        }
        // One press or release per frame, so every reader sees each of them.
        if (state_.down || state_.up) break;
        state_.screenPosition = e.screen;
        state_.held = press;
        state_.down = press;
        state_.up = !press;
        queue_.pop_front();
        break;
    }
}

void InputModule::OnSceneUnloading(Engine&, Scene&) {
    // A press that began in the old scene belonged to it: the new scene's
    // world does not get it (no pin pulled by the finger that tapped Play).
    if (state_.held) state_.pressOnUi = true;
}

}  // namespace ph
