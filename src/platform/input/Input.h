#pragma once

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/input/PointerState.h"

namespace ph {

class Camera;

// The primary pointer, read by game code during the frame. Positions are
// screen coordinates: design pixels from the lower-left corner of the
// 1080x1920 design area (see Letterbox).
//
// The UI gets the pointer first. World code (pins, the tap ripple's
// position, anything under the finger) reads the World* versions, which are
// false for a press that began on a UI graphic, for as long as it lasts.
// The plain versions report the pointer whatever it is over.
//
// Events come from the window, or are queued by tests and the automation
// driver; the input phase applies them, at most one press or release per
// frame, so every reader sees each one.
class Input {
  public:
    static const PointerState& pointer();

    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Vec2 PointerScreenPosition();
    static bool IsPointerOverUi();

    static bool WorldPointerDown();
    static bool WorldPointerHeld();
    static bool WorldPointerUp();
    // The pointer's screen position converted by `camera` (the main camera
    // when null), `depth` units in front of it. The screen position when
    // there is no camera.
    static Vec3 PointerWorldPosition(float depth = 10.0f, const Camera* camera = nullptr);

    // --- queued events (window, tests, automation) ---
    static void QueuePress(Vec2 screen);
    static void QueueRelease(Vec2 screen);
    static void QueueMove(Vec2 screen);
    // A press and, one frame later, a release at the same point.
    static void QueueTap(Vec2 screen);
    // The press and release of a tap at a world point seen by `camera` (the main camera when null).
    static void QueueWorldTap(Vec2 world, const Camera* camera = nullptr);
};

}  // namespace ph
