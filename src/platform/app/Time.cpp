/*
 * Serves game time from the current engine's clock, looking the engine up on each call so that no
 * pointer outlives it. Without an engine the times and counts are 0, but the scale is 1 and the
 * fixed step 1/60 s.
 */
#include "platform/app/Time.h"

#include "platform/app/Engine.h"
#include "platform/time/Routine.h"

namespace ph {
namespace {
const GameClock* Clock() {
    Engine* e = Engine::Current();
    return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::time() {
    // A float has 24 significant bits, so from 131072 s on it moves in steps of 1/64 s;
    // timeAsDouble keeps the finer value.
    return Clock() ? static_cast<float>(Clock()->time) : 0.0f;
}
double Time::timeAsDouble() {
    return Clock() ? Clock()->time : 0.0;
}
float Time::deltaTime() {
    return Clock() ? Clock()->deltaTime : 0.0f;
}
float Time::unscaledTime() {
    return Clock() ? static_cast<float>(Clock()->unscaledTime) : 0.0f;
}
double Time::unscaledTimeAsDouble() {
    return Clock() ? Clock()->unscaledTime : 0.0;
}
float Time::unscaledDeltaTime() {
    return Clock() ? Clock()->unscaledDeltaTime : 0.0f;
}
float Time::timeScale() {
    return Clock() ? Clock()->timeScale : 1.0f;
}
void Time::SetTimeScale(float scale) {
    // NaN also becomes 0, since NaN > 0 is false. Without an engine the call does nothing.
    if (Engine* e = Engine::Current()) e->clock().timeScale = scale > 0.0f ? scale : 0.0f;
}
unsigned long long Time::frameCount() {
    return Clock() ? Clock()->frameCount : 0;
}
float Time::fixedDeltaTime() {
    return Clock() ? Clock()->fixedDeltaTime : 1.0f / 60.0f;
}

namespace routine_detail {
double ScaledNow() {
    return Time::timeAsDouble();
}
double UnscaledNow() {
    return Time::unscaledTimeAsDouble();
}
unsigned long long FrameNow() {
    return Time::frameCount();
}
}  // namespace routine_detail

}  // namespace ph
