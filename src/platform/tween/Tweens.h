#pragma once

#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace ph {

class SceneObject;

// Making tweens, and asking about or stopping the tweens of a target. All of
// these act on the running engine's tween facility (Engine::Current()); with
// no engine running they log a warning and return an inactive handle.
//
// Every tween runs in the tween phase of the frame, in scaled time unless told
// otherwise, with the OutQuad ease unless told otherwise, and reads its start
// value when it begins (after its delay). See docs/tweens.md.
class Tweens {
  public:
    // --- any value, through a getter and a setter ---
    // `target` is what the value belongs to: the tween is killed with it, is
    // reported by IsTweening for it, and ends silently once it is destroyed
    // (the getter and setter are never called after that, so they may hold a
    // raw pointer to the target). Int values are rounded to the nearest.
    static Tween FloatValue(TweenTarget target, std::function<float()> getter,
                            std::function<void(float)> setter, float end, float duration);
    static Tween IntValue(TweenTarget target, std::function<int()> getter,
                          std::function<void(int)> setter, int end, float duration);
    static Tween Vec2Value(TweenTarget target, std::function<Vec2()> getter,
                           std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween Vec3Value(TweenTarget target, std::function<Vec3()> getter,
                           std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween ColorValue(TweenTarget target, std::function<Color()> getter,
                            std::function<void(Color)> setter, Color end, float duration);
    // Angles in degrees, moving the short way round (at most 180 degrees) to an
    // absolute end; a relative end turns by exactly that much (-360: once round).
    static Tween AngleValue(TweenTarget target, std::function<float()> getter,
                            std::function<void(float)> setter, float end, float duration);

    // --- transforms (the object is the target) ---
    static Tween Move(SceneObject* object, Vec3 worldPosition, float duration);
    static Tween MoveX(SceneObject* object, float worldX, float duration);
    static Tween MoveY(SceneObject* object, float worldY, float duration);
    static Tween MoveZ(SceneObject* object, float worldZ, float duration);
    static Tween MoveLocal(SceneObject* object, Vec3 localPosition, float duration);
    static Tween MoveLocalX(SceneObject* object, float localX, float duration);
    static Tween MoveLocalY(SceneObject* object, float localY, float duration);
    static Tween MoveLocalZ(SceneObject* object, float localZ, float duration);
    static Tween Scale(SceneObject* object, float uniformScale, float duration);
    static Tween Scale(SceneObject* object, Vec3 localScale, float duration);
    static Tween ScaleX(SceneObject* object, float x, float duration);
    static Tween ScaleY(SceneObject* object, float y, float duration);
    static Tween ScaleZ(SceneObject* object, float z, float duration);
    // World rotation as three angles in degrees (z is the turn in the screen
    // plane); each angle moves the short way round unless the tween is relative.
    static Tween Rotate(SceneObject* object, Vec3 eulerDegrees, float duration);
    static Tween RotateZ(SceneObject* object, float degrees, float duration);
    static Tween RotateLocal(SceneObject* object, Vec3 eulerDegrees, float duration);
    static Tween RotateLocalZ(SceneObject* object, float degrees, float duration);

    // --- punches: swing away from the value and back, ending exactly on it ---
    // The first swing goes (nearly) as far as `strength`; the swings shrink
    // steadily to nothing over `duration`. `vibrato` is the number of swings;
    // `elasticity` (0..1) is how far each swing goes past the resting value on
    // the way back, as a share of the outward swing (0: never past it).
    static Tween PunchScale(SceneObject* object, Vec3 strength, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(SceneObject* object, Vec3 strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchValue(TweenTarget target, std::function<Vec3()> getter,
                            std::function<void(Vec3)> setter, Vec3 strength, float duration,
                            int vibrato = 10, float elasticity = 1.0f);

    // --- sequences ---
    static Sequence NewSequence(TweenTarget target = {});

    // --- delayed calls ---
    // Runs `callback` once after `seconds` of unscaled time. Nothing cancels
    // it: killing tweens does not touch it. With an owner it is skipped if the
    // owner has been destroyed by then (give the component whose members the
    // callback uses); without one it always runs.
    static void DelayedCall(float seconds, std::function<void()> callback);
    static void DelayedCall(TweenTarget owner, float seconds, std::function<void()> callback);

    // --- asking and stopping ---
    // Kills every tween of `target` (also the sequences holding one) without
    // running completions; returns how many were killed.
    static int KillTweensOf(TweenTarget target);
    // True while a tween of `target` is waiting or playing.
    static bool IsTweening(TweenTarget target);
    // Kills every tween (delayed calls are left alone).
    static int KillAll();
    // Tweens waiting or playing, sequences counted once.
    static int RunningCount();
};

}  // namespace ph
