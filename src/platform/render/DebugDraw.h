#pragma once

#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace ph {

// A line in world coordinates drawn over the frame for debugging.
struct DebugLine {
    Vec2 a;
    Vec2 b;
    Color color{0.1f, 1.0f, 0.3f, 1.0f};
};

// Subsystems that can show their insides (physics outlines) register a
// provider here; with the debug overlay on (`--physics-debug`) the renderer
// asks every provider for its lines each frame and draws them over the world
// with the main camera. Providers are called on the main thread only.
class DebugDraw {
  public:
    using Provider = std::function<void(std::vector<DebugLine>& out)>;
    static int AddProvider(Provider provider);
    static void RemoveProvider(int id);
    static void Collect(std::vector<DebugLine>& out);
    static int providerCount();
};

}  // namespace ph
