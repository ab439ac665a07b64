/*
 * Takes in pieces that touch the container's trigger and switches it to its completed look.
 * OnTriggerEnter bumps the container, counts the piece if its tag fits, schedules CheckCompleted
 * and hands the contact to TakePiece, which bursts, hides or freezes the piece. CheckCompleted
 * compares the count with the condition, starts the picture change and asks the level screen for
 * the win animation. Frozen holders collect in listNodes, which PlayMoveNodes later reads.
 */
#include "level/characters/TargetObject.h"

#include "foundation/utilities/Utilities.h"
#include "level/bombs/BombCheck.h"
#include "level/bombs/BombController.h"
#include "level/characters/LevelPieces.h"
#include "level/nodes/FxFactory.h"
#include "level/screen/LevelScreen.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(TargetObject) {
    type.Field("changeTargetAnimationType", &TargetObject::changeTargetAnimationType);
    type.Field("disableNodeWhenTrigger", &TargetObject::disableNodeWhenTrigger);
    type.Field("completedSpriteRenderer", &TargetObject::completedSpriteRenderer);
    type.Field("normalSpriteRenderer", &TargetObject::normalSpriteRenderer);
    type.Field("moveNodePoint", &TargetObject::moveNodePoint);
    type.Field("checkComplete", &TargetObject::checkComplete);
    type.Field("targetTagName", &TargetObject::targetTagName);
    type.Field("targetCompleteCondition", &TargetObject::targetCompleteCondition);
    type.Field("currentTargetCount", &TargetObject::currentTargetCount);
    type.Field("initScale", &TargetObject::initScale);
    type.Operation("PlayAnimationComplete", &TargetObject::PlayAnimationComplete);
    type.Operation("PlayMoveNodes", &TargetObject::PlayMoveNodes);
    type.Operation("CheckCompleted", &TargetObject::CheckCompleted);
}

void TargetObject::OnCreate() {
    // Bump writes this one value to all three axes, so the container needs a uniform scale to keep
    // its shape.
    initScale = object()->localScale().x;
}

void TargetObject::OnEnable() {
    // The setup below must run once: a second pass would shrink the completed picture by another
    // factor of 0.001.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (LevelScreen* ui = LevelScreen::Current()) ui->targetCameraTransform = object();
    Vec3 p = object()->localPosition();
    object()->SetLocalPosition({p.x, p.y, 0.0f});
    if (changeTargetAnimationType == EnumChangeTargetAnimationType::scale) {
        if (SpriteRenderer* completed = completedSpriteRenderer.get()) {
            SceneObject* picture = completed->object();
            // A picture of scale 1 starts at 0.001, practically invisible, and
            // PlayAnimationComplete grows it to 1.
            picture->SetLocalScale(picture->localScale() * 0.001f);
        }
    }
}

void TargetObject::OnTriggerEnter(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    if (!collider) return;
    SceneObject* piece = collider->object();
    // A piece already taken in during this step (a bomb's second collider,
    // say) is not taken twice.
    if (!piece || !piece->activeInHierarchy()) return;
    SceneObject* holder = LevelPieces::HolderOf(collider);

    Bump();
    // A piece with the wrong tag still bumps the container and is still taken in; only the count
    // and the check are skipped.
    if (targetTagName.empty() || (holder && holder->CompareTag(targetTagName))) {
        ++currentTargetCount;
        ScheduleCall("CheckCompleted", 0.5f);
    }
    TakePiece(contact);
}

void TargetObject::Bump() {
    SceneObject* self = object();
    // A piece can arrive during a bump. Killing the old tweens and restoring the resting scale
    // keeps bumps from adding up. With initScale 1 the container goes to 1.1 and back, 0.6 s in
    // all.
    Tweens::KillTweensOf(self);
    self->SetLocalScale({initScale, initScale, initScale});
    Sequence bump = Tweens::NewSequence(self);
    bump.Append(Tweens::Scale(self, initScale + 0.1f, 0.3f).WithEase(Ease::Linear))
        .Append(Tweens::Scale(self, initScale, 0.3f).WithEase(Ease::Linear));
}

void TargetObject::TakePiece(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    SceneObject* piece = collider->object();
    SceneObject* holder = LevelPieces::HolderOf(collider);
    // The position is read before the piece is hidden or loses its parts, because the effect at
    // the end is spawned there.
    const Vec3 at = piece->position();

    static const int bombLayer = Layers::NameToLayer("Bomb");
    if (piece->layer() == bombLayer) {
        // A bomb bursts harmlessly and disappears, all of it.
        BombController* bomb = piece->GetComponentInParent<BombController>();
        SceneObject* bombObject = bomb ? bomb->object() : piece;
        BombCheck* check = bombObject->GetComponentInChildren<BombCheck>(true);
        if (check) check->PlayFX();
        bombObject->SetActive(false);
    } else if (disableNodeWhenTrigger || Utilities::IsCoin(piece)) {
        // A collider without a body of its own, placed directly under the level object, has the
        // level as its holder; without the frame test the whole level would be hidden.
        if (holder && !LevelPieces::IsLevelFrame(holder)) holder->SetActive(false);
    } else {
        // The piece stays where it entered, frozen.
        if (holder) {
            // Only a holder that has a body is kept for PlayMoveNodes. Destroying the body is what
            // freezes it, as physics then no longer moves it.
            if (RigidBody* body = holder->GetComponent<RigidBody>()) {
                listNodes.emplace_back(holder);
                SceneObject::Destroy(body);
            }
        }
        // Without its collider the kept piece no longer sets off triggers or blocks pieces that
        // follow.
        SceneObject::Destroy(collider);
    }
    Utilities::CheckCoinFx(piece, false);
    if (FxFactory* fx = FxFactory::Instance()) {
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
}

void TargetObject::CheckCompleted() {
    // With a condition of 3, a count of 2 returns here and 3 goes on. The test is "at least"
    // because more pieces can be counted before the delayed check runs.
    if (!checkComplete || currentTargetCount < targetCompleteCondition) return;
    // Keeps a further check from restarting the picture change while its tween is still running.
    if (completeTween.IsActive()) return;
    PlayAnimationComplete();
    if (LevelScreen* ui = LevelScreen::Current()) ui->PlayCharacterAnimationWin();
}

void TargetObject::PlayAnimationComplete() {
    SpriteRenderer* completed = completedSpriteRenderer.get();
    SpriteRenderer* normal = normalSpriteRenderer.get();
    switch (changeTargetAnimationType) {
        case EnumChangeTargetAnimationType::scale:
            if (normal) {
                // completeTween holds the tween that CheckCompleted watches: here the normal
                // picture's shrinking, in the fade case the completed picture's fading in.
                completeTween = Tweens::Scale(normal->object(), 0.0f, 0.5f).WithEase(Ease::Linear);
            }
            if (completed) {
                // The completed picture turns opaque almost at once, in 0.02 s, so that its
                // half-second growth can be seen.
                RenderTweens::Fade(completed, 1.0f, 0.02f).WithEase(Ease::Linear);
                Tweens::Scale(completed->object(), 1.0f, 0.5f).WithEase(Ease::Linear);
            }
            break;
        case EnumChangeTargetAnimationType::fade:
            if (completed) {
                completeTween = RenderTweens::Fade(completed, 1.0f, 1.0f).WithEase(Ease::Linear);
            }
            // With the same picture on both, fading the normal one out would
            // only flicker.
            if (normal && (!completed || completed->sprite.get() != normal->sprite.get())) {
                RenderTweens::Fade(normal, 0.0f, 1.0f).WithEase(Ease::Linear);
            }
            break;
        case EnumChangeTargetAnimationType::none:
            if (normal) normal->object()->SetActive(false);
            if (completed) completed->object()->SetActive(true);
            break;
    }
}

void TargetObject::PlayMoveNodes() {
    SceneObject* point = moveNodePoint.get();
    if (!point) return;
    for (const Handle<SceneObject>& handle : listNodes) {
        // Kept pieces destroyed in the meantime are skipped.
        if (SceneObject* node = handle.get()) {
            Tweens::Move(node, point->position(), 0.5f).WithEase(Ease::Linear);
        }
    }
}

}  // namespace ph
