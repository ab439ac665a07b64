/*
 * Turns a time on a tween's timeline into a value. GoTo takes off the delay, captures the start
 * values on first use, finds the loop and the progress in it, mirrors that for a yoyo, eases it
 * and hands it to Apply. It keeps no clock of its own, so the caller may pass times in either
 * direction.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace ph {
namespace {
// Frames are summed in floating point; a play that is this close to its end
// has ended (a 0.75 s tween ends on its 45th frame of 1/60 s).
constexpr double kEndSlack = 1e-6;
}  // namespace

TweenCore::TweenCore(TweenTarget t, float d) : target(std::move(t)), duration(std::max(d, 0.0f)) {}

int TweenCore::FiniteLoops() const {
    if (duration <= 0.0f) return 1;
    return loops == Tween::kForever ? 1 : std::max(loops, 1);
}

double TweenCore::TimelineLength() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * FiniteLoops();
}

void TweenCore::EndWithCurrentLoop() {
    if (!LoopsForever()) return;
    double t = std::max(elapsed - static_cast<double>(delay), 0.0);
    // With elapsed 2.5, delay 0.5 and duration 0.75, t is 2.0, the floor of 2.67 is 2 and loops
    // becomes 3, so the tween ends at 2.75 s. The cap keeps the cast within int.
    loops = static_cast<int>(std::min(std::floor(t / duration), 2.0e9)) + 1;
}

TweenCore::LoopPoint TweenCore::Locate(double t) const {
    LoopPoint p;
    if (duration <= 0.0f) {
        p.atEnd = true;
        p.progress = 1.0;
        return p;
    }
    double d = duration;
    if (!LoopsForever()) {
        int n = FiniteLoops();
        if (t >= d * n - kEndSlack) {
            p.loop = n - 1;
            p.progress = 1.0;
            p.atEnd = true;
            return p;
        }
    }
    // With d = 0.5 and t = 0.7, plays is 1.4: loop 1 at progress 0.4, which Directed mirrors to
    // 0.6 in a yoyo.
    double plays = std::max(t, 0.0) / d;
    double loop = std::floor(plays);
    p.loop = static_cast<int>(std::min(loop, 2.0e9));
    p.progress = std::min(plays - loop, 1.0);
    return p;
}

double TweenCore::Directed(const LoopPoint& point) const {
    bool backward = loopMode == LoopMode::Yoyo && (point.loop % 2) == 1;
    return backward ? 1.0 - point.progress : point.progress;
}

bool TweenCore::EnsureStarted() {
    if (started) return true;
    Capture();
    // Set before the callback, so a call to AsRelative from inside it is already refused.
    started = true;
    if (onStarted) onStarted();
    return !killed && TargetsAlive();
}

bool TweenCore::GoTo(double local) {
    if (local < delay) {
        // Back before the start (a yoyo sequence rewinding): the start value.
        if (started) {
            Apply(0, 0.0f);
            if (onStepped) onStepped();
        }
        return false;
    }
    if (!EnsureStarted()) return false;
    LoopPoint point = Locate(local - delay);
    float eased = Easing::Evaluate(ease, static_cast<float>(Directed(point)));
    Apply(point.loop, eased);
    if (onStepped && !killed) onStepped();
    return point.atEnd;
}

}  // namespace ph
