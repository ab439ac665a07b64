/*
 * Static access to the current InputModule: reads return its pointer state and the Queue calls
 * append to its event queue. A queued event therefore shows in the reads once OnInput has applied
 * it. With no current module, reads see an untouched default state and events are dropped.
 */
#include "platform/input/Input.h"

#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"

namespace ph {
namespace {
const PointerState& State() {
    static const PointerState none;
    InputModule* m = InputModule::Current();
    return m ? m->state() : none;
}
void Queue(InputModule::EventType type, Vec2 screen) {
    if (InputModule* m = InputModule::Current()) m->Queue({type, screen});
}
}  // namespace

const PointerState& Input::pointer() {
    return State();
}
bool Input::PointerDown() {
    return State().down;
}
bool Input::PointerHeld() {
    return State().held;
}
bool Input::PointerUp() {
    return State().up;
}
Vec2 Input::PointerScreenPosition() {
    return State().screenPosition;
}
bool Input::IsPointerOverUi() {
    return State().overUi;
}

// Tests where the press began, not overUi: a drag from the world onto a button stays a world
// press.
bool Input::WorldPointerDown() {
    return State().down && !State().pressOnUi;
}
bool Input::WorldPointerHeld() {
    return State().held && !State().pressOnUi;
}
bool Input::WorldPointerUp() {
    return State().up && !State().pressOnUi;
}

Vec3 Input::PointerWorldPosition(float depth, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    Vec2 s = State().screenPosition;
    if (!camera) return {s.x, s.y, depth};
    return camera->ScreenToWorld(Vec3(s, depth));
}

void Input::QueuePress(Vec2 screen) {
    Queue(InputModule::EventType::Press, screen);
}
void Input::QueueRelease(Vec2 screen) {
    Queue(InputModule::EventType::Release, screen);
}
void Input::QueueMove(Vec2 screen) {
    Queue(InputModule::EventType::Move, screen);
}

// If the pointer was up, OnInput applies the move and press in one frame and the release in the
// next. If it was already held, the press changes just the position and the release ends the
// earlier hold.
void Input::QueueTap(Vec2 screen) {
    QueueMove(screen);
    QueuePress(screen);
    QueueRelease(screen);
}

void Input::QueueWorldTap(Vec2 world, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    // Converted now, on the z = 0 plane, so a camera that moves before the event is applied
    // doesn't shift the tap.
    Vec2 screen = camera ? camera->WorldToScreen(Vec3(world, 0.0f)).xy() : world;
    QueueTap(screen);
}

}  // namespace ph
