/*
 * Turns requests for animation into tween objects and hands them to the running TweenModule's
 * runner, which owns them from then on. Transform shortcuts check the object with Usable and wrap
 * it in a getter and setter through StartWhole or StartAxis; these join the plain value tweens in
 * StartValue, while punches pass through PunchValue and both end in Start. No getter is called
 * here: ValueTween reads the current value later, when it captures its ends. A refused request
 * gives back an empty handle. Killing and counting skip this path and ask the module directly.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/ValueTween.h"

namespace ph {
namespace {

// The module is looked up on every call and never cached, so a runner pointer should not be kept
// beyond the call that fetched it. Callers must handle null.
TweenRunner* Runner() {
    TweenModule* module = TweenModule::Current();
    if (!module) {
        Log::Warning("Tweens need a running engine; the tween was not made");
        return nullptr;
    }
    return &module->runner();
}

unsigned long long FrameNow() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().frameCount : 0;
}

// Without a runner the unique_ptr destroys the tween on return, and the callables it captured go
// with it.
Tween Start(std::unique_ptr<TweenCore> tween) {
    TweenRunner* runner = Runner();
    if (!runner) return {};
    return runner->Add(std::move(tween), FrameNow());
}

// The common gate for value tweens. Empty callables are refused because invoking an empty
// std::function throws, which would otherwise surface only once the tween runs. `end` is merely
// stored: ValueTween decides whether it is absolute or relative when it captures its ends.
template <class T>
Tween StartValue(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter,
                 T end, float duration, bool angles = false) {
    if (!getter || !setter) {
        Log::Warning("A tween needs both a getter and a setter; the tween was not made");
        return {};
    }
    // Has to come before the next statement, which moves `target` away. Empty and plain targets
    // pass, as they count as alive.
    if (!target.alive()) return {};
    return Start(std::make_unique<ValueTween<T>>(std::move(target), std::move(getter),
                                                 std::move(setter), end, duration, angles));
}

// Null is reported as a caller's mistake, while an object already destroyed is refused without a
// log line.
bool Usable(const SceneObject* object) {
    if (!object) {
        Log::Warning("A transform tween was asked for on no object; the tween was not made");
        return false;
    }
    return !object->isDestroyed();
}

// One axis of a Vec3 reached through a getter and a setter of the whole.
template <class Get, class Set>
Tween StartAxis(SceneObject* o, int axis, float end, float duration, Get get, Set set,
                bool angles = false) {
    if (!Usable(o)) return {};
    // Axis 0 is x, 1 is y and any other number is z. Returning a reference lets the same lambda
    // serve for reading and for writing.
    auto axisOf = [axis](Vec3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    // Passing `o` as the target ties the tween to the object's life, which is what allows the
    // lambdas to hold it as a raw pointer.
    return StartValue<float>(
        o,
        [o, get, axisOf] {
            Vec3 v = get(o);
            return axisOf(v);
        },
        [o, get, set, axisOf](float value) {
            // The whole vector is read again at each write so the other two axes keep their
            // present values. If MoveX writes 5 while another tween has just brought the position
            // to (1, 7, 3), the result is (5, 7, 3); a vector remembered from the start would undo
            // that tween's y.
            Vec3 v = get(o);
            axisOf(v) = value;
            set(o, v);
        },
        end, duration, angles);
}

// This and the accessors below give the object's member functions the plain signatures that
// StartWhole and StartAxis take. A getter must be paired with the setter of the same space, or
// each step would write a world value as a local one or the reverse.
Vec3 WorldPosition(SceneObject* o) {
    return o->position();
}
void SetWorldPosition(SceneObject* o, Vec3 v) {
    o->SetPosition(v);
}
Vec3 LocalPosition(SceneObject* o) {
    return o->localPosition();
}
void SetLocalPosition(SceneObject* o, Vec3 v) {
    o->SetLocalPosition(v);
}
Vec3 LocalScale(SceneObject* o) {
    return o->localScale();
}
void SetLocalScale(SceneObject* o, Vec3 v) {
    o->SetLocalScale(v);
}
Vec3 WorldAngles(SceneObject* o) {
    return o->eulerAngles();
}
void SetWorldAngles(SceneObject* o, Vec3 v) {
    o->SetEulerAngles(v);
}
Vec3 LocalAngles(SceneObject* o) {
    return o->localEulerAngles();
}
void SetLocalAngles(SceneObject* o, Vec3 v) {
    o->SetLocalEulerAngles(v);
}

// Writes all three components at each step, so a single-axis tween of the same property running
// alongside is overwritten, or overwrites its own axis, depending on which is applied last.
Tween StartWhole(SceneObject* o, Vec3 end, float duration, Vec3 (*get)(SceneObject*),
                 void (*set)(SceneObject*, Vec3), bool angles = false) {
    if (!Usable(o)) return {};
    return StartValue<Vec3>(
        o, [o, get] { return get(o); }, [o, set](Vec3 v) { set(o, v); }, end, duration, angles);
}

}  // namespace

Tween Tweens::FloatValue(TweenTarget target, std::function<float()> getter,
                         std::function<void(float)> setter, float end, float duration) {
    return StartValue<float>(std::move(target), std::move(getter), std::move(setter), end,
                             duration);
}

Tween Tweens::IntValue(TweenTarget target, std::function<int()> getter,
                       std::function<void(int)> setter, int end, float duration) {
    return StartValue<int>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Vec2Value(TweenTarget target, std::function<Vec2()> getter,
                        std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return StartValue<Vec2>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Vec3Value(TweenTarget target, std::function<Vec3()> getter,
                        std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return StartValue<Vec3>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ColorValue(TweenTarget target, std::function<Color()> getter,
                         std::function<void(Color)> setter, Color end, float duration) {
    return StartValue<Color>(std::move(target), std::move(getter), std::move(setter), end,
                             duration);
}

// The final `true` makes ValueTween replace an absolute end by the equivalent angle nearest the
// start. From 350 to 10 the end becomes 370, a turn of 20 degrees rather than 340 back, so the
// setter must accept values outside 0..360.
Tween Tweens::AngleValue(TweenTarget target, std::function<float()> getter,
                         std::function<void(float)> setter, float end, float duration) {
    return StartValue<float>(std::move(target), std::move(getter), std::move(setter), end, duration,
                             true);
}

Tween Tweens::Move(SceneObject* o, Vec3 p, float d) {
    return StartWhole(o, p, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveX(SceneObject* o, float x, float d) {
    return StartAxis(o, 0, x, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveY(SceneObject* o, float y, float d) {
    return StartAxis(o, 1, y, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveZ(SceneObject* o, float z, float d) {
    return StartAxis(o, 2, z, d, WorldPosition, SetWorldPosition);
}
Tween Tweens::MoveLocal(SceneObject* o, Vec3 p, float d) {
    return StartWhole(o, p, d, LocalPosition, SetLocalPosition);
}
Tween Tweens::MoveLocalX(SceneObject* o, float x, float d) {
    return StartAxis(o, 0, x, d, LocalPosition, SetLocalPosition);
}
Tween Tweens::MoveLocalY(SceneObject* o, float y, float d) {
    return StartAxis(o, 1, y, d, LocalPosition, SetLocalPosition);
}
Tween Tweens::MoveLocalZ(SceneObject* o, float z, float d) {
    return StartAxis(o, 2, z, d, LocalPosition, SetLocalPosition);
}
// One factor becomes the end of all three axes, so an uneven scale evens out: from (1, 2, 1) with
// `s` 0.5 it ends at (0.5, 0.5, 0.5).
Tween Tweens::Scale(SceneObject* o, float s, float d) {
    return StartWhole(o, Vec3(s, s, s), d, LocalScale, SetLocalScale);
}
Tween Tweens::Scale(SceneObject* o, Vec3 s, float d) {
    return StartWhole(o, s, d, LocalScale, SetLocalScale);
}
Tween Tweens::ScaleX(SceneObject* o, float x, float d) {
    return StartAxis(o, 0, x, d, LocalScale, SetLocalScale);
}
Tween Tweens::ScaleY(SceneObject* o, float y, float d) {
    return StartAxis(o, 1, y, d, LocalScale, SetLocalScale);
}
Tween Tweens::ScaleZ(SceneObject* o, float z, float d) {
    return StartAxis(o, 2, z, d, LocalScale, SetLocalScale);
}
// The short way round is chosen for each of the three angles separately.
Tween Tweens::Rotate(SceneObject* o, Vec3 angles, float d) {
    return StartWhole(o, angles, d, WorldAngles, SetWorldAngles, true);
}
Tween Tweens::RotateZ(SceneObject* o, float degrees, float d) {
    return StartAxis(o, 2, degrees, d, WorldAngles, SetWorldAngles, true);
}
Tween Tweens::RotateLocal(SceneObject* o, Vec3 angles, float d) {
    return StartWhole(o, angles, d, LocalAngles, SetLocalAngles, true);
}
Tween Tweens::RotateLocalZ(SceneObject* o, float degrees, float d) {
    return StartAxis(o, 2, degrees, d, LocalAngles, SetLocalAngles, true);
}

Tween Tweens::PunchScale(SceneObject* o, Vec3 strength, float d, int vibrato, float elasticity) {
    if (!Usable(o)) return {};
    return PunchValue(
        o, [o] { return o->localScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }, strength, d,
        vibrato, elasticity);
}

// Swings the local position, so `strength` is measured along the parent's axes and not the
// world's.
Tween Tweens::PunchPosition(SceneObject* o, Vec3 strength, float d, int vibrato, float elasticity) {
    if (!Usable(o)) return {};
    return PunchValue(
        o, [o] { return o->localPosition(); }, [o](Vec3 v) { o->SetLocalPosition(v); }, strength, d,
        vibrato, elasticity);
}

// Makes the same checks as StartValue, since a PunchTween is built directly and does not pass
// through it.
Tween Tweens::PunchValue(TweenTarget target, std::function<Vec3()> getter,
                         std::function<void(Vec3)> setter, Vec3 strength, float duration,
                         int vibrato, float elasticity) {
    if (!getter || !setter) {
        Log::Warning("A punch needs both a getter and a setter; the tween was not made");
        return {};
    }
    if (!target.alive()) return {};
    return Start(std::make_unique<PunchTween>(std::move(target), std::move(getter),
                                              std::move(setter), strength, duration, vibrato,
                                              elasticity));
}

// Without a runner `made` is an empty handle, and the sequence is built on that handle's id.
Sequence Tweens::NewSequence(TweenTarget target) {
    Tween made = Start(std::make_unique<SequenceTween>(std::move(target)));
    return Sequence(made.id());
}

// An empty target always counts as alive, so no object's destruction can cancel the call.
void Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    DelayedCall(TweenTarget(), seconds, std::move(callback));
}

void Tweens::DelayedCall(TweenTarget owner, float seconds, std::function<void()> callback) {
    TweenRunner* runner = Runner();
    Engine* engine = Engine::Current();
    // An empty callback is dropped here, before it could throw when its time comes.
    if (!runner || !engine || !callback) return;
    // Unscaled time keeps the call on schedule when game time is slowed or stopped. At clock 12.5
    // a delay of 2 is due at 14.5; a negative delay counts as zero and is due at 12.5.
    double due = engine->clock().unscaledTime + (seconds > 0.0f ? seconds : 0.0f);
    runner->AddDelayedCall(std::move(owner), due, std::move(callback));
}

// Goes around Runner(), so with no module the answer is 0 and nothing is logged.
int Tweens::KillTweensOf(TweenTarget target) {
    TweenModule* module = TweenModule::Current();
    return module ? module->runner().KillTweensOf(target) : 0;
}

bool Tweens::IsTweening(TweenTarget target) {
    TweenModule* module = TweenModule::Current();
    return module && module->runner().IsTweening(target);
}

int Tweens::KillAll() {
    TweenModule* module = TweenModule::Current();
    return module ? module->runner().KillAll() : 0;
}

int Tweens::RunningCount() {
    TweenModule* module = TweenModule::Current();
    return module ? module->runner().RunningCount() : 0;
}

}  // namespace ph
