#pragma once

namespace ph {

// The frame clock of one engine. Scaled time follows the time scale (0 pauses
// it); unscaled time always follows the frames.
struct GameClock {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    unsigned long long frameCount = 0;
    float fixedDeltaTime = 1.0f / 60.0f;

    void Advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        unscaledTime += realDelta;
        time += static_cast<double>(deltaTime);
        ++frameCount;
    }
};

}  // namespace ph
