#pragma once

#include "platform/render/RenderModule.h"

namespace ph {

class Engine;
class RenderSurface;

// Draws one frame of the running scenes into a surface:
//   1. black over the whole target (the letterbox bars stay black);
//   2. each camera in depth order: its background over the design area, then
//      the world's sprites and the canvases bound to it, by sorting order
//      (sprites before canvases of the same order, farther z first, then
//      hierarchy order);
//   3. the overlay canvases by sorting order;
//   4. the debug lines, when asked for: every collider's outline (green
//      static, amber dynamic, blue kinematic, pink trigger, grey asleep) and
//      whatever DebugDraw providers give.
// Everything is clipped to the design area.
class FrameRenderer {
  public:
    static FrameStats Draw(Engine& engine, RenderSurface& surface, bool debugLines);
};

}  // namespace ph
