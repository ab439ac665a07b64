/*
 * Decides what becomes of a body that hits the win point. A bomb is left alone, the room piece of
 * a room-target level is sent on its flight, and a holder that gets past those checks is switched
 * off with an item effect. If the holder's first child is the designated target, that child is
 * moved off before the switch-off, so it stays visible and can glide to its resting point. The
 * loss path runs apart from collisions: the screen is flagged at once and a delayed call reaches
 * the level controller later.
 */
#include "level/characters/WinPointController.h"

#include <memory>
#include <vector>

#include "foundation/utilities/Utilities.h"
#include "level/bombs/BombController.h"
#include "level/nodes/FxFactory.h"
#include "level/nodes/NodeBallController.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(WinPointController) {
    type.Field("nodeTarget", &WinPointController::nodeTarget);
    type.Field("moveTarget", &WinPointController::moveTarget);
    type.Field("actionMoveTargetStarted", &WinPointController::actionMoveTargetStarted);
    type.Field("actionMoveTargetCompleted", &WinPointController::actionMoveTargetCompleted);
    type.Operation("UpdateTargetStateBomb", &WinPointController::UpdateTargetStateBomb);
    type.Operation("SetTargetLayerToFirst", &WinPointController::SetTargetLayerToFirst);
    type.Operation("OnLoseResult", &WinPointController::OnLoseResult);
}

void WinPointController::UpdateTargetStateBomb() {
    if (LevelScreen* ui = LevelScreen::Current()) ui->isLose = true;
    // The string is the name under which OnLoseResult is registered above, so the two must be
    // changed together.
    ScheduleCall("OnLoseResult", 2.0f);
}

void WinPointController::OnLoseResult() {
    if (LevelController* level = LevelController::instance.get()) level->OnLoseResult();
}

void WinPointController::SetTargetLayerToFirst() {
    SceneObject* node = nodeTarget.get();
    if (!node) return;
    // With three children the picture is the one at index 2; a node without children counts as its
    // own picture.
    SceneObject* picture = node->childCount() > 0 ? node->GetChild(node->childCount() - 1) : node;
    if (SpriteRenderer* sprite = picture->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 95;
    if (NodeBallController* ball = node->GetComponent<NodeBallController>()) {
        SceneObject::Destroy(ball);
    }
    if (Collider* collider = node->GetComponent<Collider>()) SceneObject::Destroy(collider);
}

void WinPointController::OnCollisionEnter(const Contact& contact) {
    RigidBody* body = contact.otherBody;
    if (!body) return;
    SceneObject* holder = body->object();
    if (!holder || holder->isDestroyed()) return;
    // A bomb does not vanish into a win point: its trigger, which surrounds
    // its body, touches the win point too and sets it off (BombCheck).
    if (holder->GetComponent<BombController>()) return;
    // The body belongs to the holder and the piece hangs below it as first child, so the checks
    // that follow look at the child. It is null for a holder without children.
    SceneObject* first = holder->childCount() > 0 ? holder->GetChild(0) : nullptr;

    // The room piece of a room-target level flies into the room.
    LevelController* level = LevelController::instance.get();
    if (level && level->hasRoomTargetCollect && first) {
        NodeBallController* node = first->GetComponent<NodeBallController>();
        if (node && node->isTarget) {
            node->FlyTarget();
            if (LevelScreen* ui = LevelScreen::Current()) ui->PlayCharacterAnimationWin();
            if (FxFactory* fx = FxFactory::Instance()) {
                const Vec3 at = first->position();
                fx->SpawnFx(fx->fx_unlockItem.get(), {at.x, at.y}, first);
            }
            // Leaving here skips the switch-off below, so the holder stays active for the flight
            // that has just begun.
            return;
        }
    }

    // Has to come before the holder is switched off: a target still parented to it would go
    // inactive along with it.
    if (moveTarget && first && first == nodeTarget.get()) CarryNodeTarget(first);

    holder->SetActive(false);
    // The child count is read again because a carried target has left the holder by now. If it was
    // the only child, no item effect is spawned; if there was a second child, the effects are
    // played for that one.
    if (holder->childCount() > 0) {
        SceneObject* child = holder->GetChild(0);
        Utilities::CheckCoinFx(child, false);
        if (FxFactory* fx = FxFactory::Instance()) {
            const Vec3 at = child->position();
            fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
        }
    }
}

void WinPointController::CarryNodeTarget(SceneObject* node) {
    SceneObject* goal = moveTarget.get();
    LevelController* level = LevelController::instance.get();
    node->SetParent(level ? level->object() : nullptr, true);
    // Only the picture and its placement go on: physics, collider and scripts go.
    std::vector<Component*> strip;
    // The components are collected first and destroyed afterwards, so the loop does not walk a
    // list that is changing under it.
    for (const auto& component : node->components()) {
        if (!dynamic_cast<SpriteRenderer*>(component.get())) strip.push_back(component.get());
    }
    for (Component* component : strip) SceneObject::Destroy(component);

    // Listeners run before the node's tweens are killed, so a tween that a listener starts on this
    // node does not survive the next line.
    actionMoveTargetStarted.Invoke();
    Tweens::KillTweensOf(node);
    // The win point may be destroyed during the one-second move. The handle then yields null and
    // the completion callback is skipped, where a captured `this` would dangle.
    Handle<WinPointController> self(this);
    Tweens::Move(node, goal->position(), 1.0f).WithEase(Ease::OutBack).WhenCompleted([self] {
        if (WinPointController* point = self.get()) point->actionMoveTargetCompleted.Invoke();
    });
    Tweens::Scale(node, goal->lossyScale(), 1.0f).WithEase(Ease::Linear);
    Tweens::Rotate(node, goal->eulerAngles(), 1.0f).WithEase(Ease::Linear);
    // Once cleared, the target no longer matches the comparison in OnCollisionEnter, so it is
    // carried once, and SetTargetLayerToFirst returns early.
    nodeTarget.reset();
}

}  // namespace ph
