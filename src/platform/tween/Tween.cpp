/*
 * Turns calls on a handle into changes to the tween it names. Each call looks the id up afresh in
 * the current engine's runner, so a handle goes inert as soon as the runner forgets its id.
 * Setters write straight into the TweenCore and return a copy of the handle for chaining, while
 * Kill and Complete go through the runner, which owns the tween.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenRunner.h"

namespace ph {
namespace {
TweenRunner* Runner() {
    TweenModule* module = TweenModule::Current();
    return module ? &module->runner() : nullptr;
}
}  // namespace

TweenCore* Tween::Core() const {
    // A default handle has id 0; the runner's ids start at 1.
    if (id_ == 0) return nullptr;
    TweenRunner* runner = Runner();
    return runner ? runner->Find(id_) : nullptr;
}

Tween Tween::WithEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

Tween Tween::WithDelay(float seconds) {
    // A negative or NaN delay fails the comparison and becomes 0.
    if (TweenCore* c = Core()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween Tween::WithLoops(int count, LoopMode mode) {
    if (TweenCore* c = Core()) {
        // Counts of 0 and -5 both become 1, but -1 is kForever and passes through.
        c->loops = count == kForever ? kForever : (count < 1 ? 1 : count);
        c->loopMode = mode;
    }
    return *this;
}

Tween Tween::AsRelative(bool relative) {
    if (TweenCore* c = Core()) {
        if (c->started) {
            Log::Warning("A tween that has begun cannot be made relative");
        } else {
            c->relative = relative;
        }
    }
    return *this;
}

Tween Tween::AsFrom() {
    if (TweenCore* c = Core()) {
        if (!c->ApplyFrom()) {
            Log::Warning(
                "This tween cannot play from a value (it has begun, or is of a kind "
                "without one)");
        }
    }
    return *this;
}

Tween Tween::InUnscaledTime(bool unscaled) {
    if (TweenCore* c = Core()) c->unscaled = unscaled;
    return *this;
}

Tween Tween::WhenStarted(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStarted = std::move(callback);
    return *this;
}

Tween Tween::WhenStepped(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStepped = std::move(callback);
    return *this;
}

Tween Tween::WhenCompleted(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onCompleted = std::move(callback);
    return *this;
}

void Tween::Kill() {
    // Runner() cannot be null here, since Core() has just found the tween through it.
    if (TweenCore* c = Core()) Runner()->Kill(*c);
}

void Tween::Complete() {
    if (TweenCore* c = Core()) Runner()->Complete(*c);
}

bool Tween::IsActive() const {
    TweenCore* c = Core();
    // A destroyed target is checked here because the runner drops such a tween only at its next
    // update.
    return c && !c->killed && c->TargetsAlive();
}

float Tween::Duration() const {
    TweenCore* c = Core();
    return c ? c->duration : 0.0f;
}

}  // namespace ph
