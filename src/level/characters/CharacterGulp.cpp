/*
 * Squashes a character's skeleton drawings with short punch tweens. The static Play finds or adds
 * the component, OnCreate records the drawings and their resting scales, and the member Play runs
 * one punch per drawing from those scales.
 */
#include "level/characters/CharacterGulp.h"

#include "level/characters/TargetVisual.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterGulp) {
    type.Operation("Play", static_cast<void (CharacterGulp::*)()>(&CharacterGulp::Play));
}

namespace {

constexpr float kGulpSeconds = 0.35f;
constexpr float kWiden = 0.14f;    // share of the width added at the first swing
constexpr float kFlatten = 0.10f;  // share of the height taken away
constexpr int kSwings = 4;

}  // namespace

void CharacterGulp::Play(TargetVisual& character) {
    CharacterGulp* gulp = character.object()->GetComponent<CharacterGulp>();
    if (!gulp) gulp = character.object()->AddComponent<CharacterGulp>();
    if (gulp) gulp->Play();
}

void CharacterGulp::OnCreate() {
    const TargetVisual* character = object()->GetComponent<TargetVisual>();
    if (!character) return;
    for (const Handle<SkeletonPlayer>& handle : character->targetSkeletons) {
        SkeletonPlayer* skeleton = handle.get();
        if (!skeleton) continue;
        SceneObject* drawing = skeleton->object();
        // Scaling the character's own object (or anything holding a collider)
        // would change what the physics world sees.
        if (drawing == object() || !drawing->GetComponentsInChildren<Collider>(true).empty())
            continue;
        // The resting scale is taken once, here, so a later gulp never mistakes a half-squashed
        // size for it.
        drawings_.push_back({Handle<SceneObject>(drawing), drawing->localScale()});
    }
}

void CharacterGulp::Play() {
    // Running punches are killed before the scale is reset; a live one would go on writing its own
    // scale over it.
    for (Tween& punch : punches_) punch.Kill();
    punches_.clear();
    for (const Drawing& drawing : drawings_) {
        SceneObject* o = drawing.object.get();
        if (!o) continue;
        const Vec3 rest = drawing.restScale;
        o->SetLocalScale(rest);
        // Strength follows the resting size: a scale of (2, 2) gives (0.28, -0.2, 0). A mirrored x
        // of -1 gives -0.14, which still widens.
        const Vec3 strength{rest.x * kWiden, -rest.y * kFlatten, 0.0f};
        punches_.push_back(
            Tweens::PunchScale(o, strength, kGulpSeconds, kSwings, 0.6f).WithEase(Ease::Linear));
    }
}

}  // namespace ph
