#pragma once

namespace ph {

// Game time as the components read it, from the running engine's clock.
// All zero when no engine runs.
class Time {
  public:
    static float time();  // scaled seconds since start
    static double timeAsDouble();
    static float deltaTime();  // scaled seconds of this frame
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values read as 0
    static unsigned long long frameCount();
    static float fixedDeltaTime();
};

}  // namespace ph
