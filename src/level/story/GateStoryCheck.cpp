/*
 * Turns a coin entering the gate into a parked one: the tagged object's parent is the holder that
 * gets moved, while the count rises and the referee is told. The count serves both as the score
 * the referee compares and as the index of the next slot. It rises on entry, before the coin
 * arrives; onTriggerBall waits for the end of the move.
 */
#include "level/story/GateStoryCheck.h"

#include "level/story/LevelStoryCheckResult.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Contact.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(GateStoryCheck) {
    type.Field("isWinGate", &GateStoryCheck::isWinGate);
    type.Field("ballCount", &GateStoryCheck::ballCount);
    type.Field("levelStoryCheckResult", &GateStoryCheck::levelStoryCheckResult);
    type.Field("listTargets", &GateStoryCheck::listTargets);
    type.Field("onTriggerBall", &GateStoryCheck::onTriggerBall);
}

void GateStoryCheck::OnTriggerEnter(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    SceneObject* node = collider ? collider->object() : nullptr;
    if (!node || node->tag() != "Coin") return;
    SceneObject* holder = node->parent();
    if (!holder) return;
    if (ballCount >= static_cast<int>(listTargets.size())) {
        Log::Warning("GateStoryCheck: \"" + object()->name() + "\" has no free slot for \"" +
                     holder->name() + "\"; the coin is not counted");
        return;
    }
    // MoveTarget uses the count as its slot index, so it has to run before the increment: the
    // first coin takes slot 0.
    MoveTarget(holder);
    ++ballCount;
    if (LevelStoryCheckResult* referee = levelStoryCheckResult.get()) referee->CheckResult();
    // From here on the tween carries the coin: no body, no collider to meet
    // anything else (also not this gate a second time).
    if (RigidBody* body = holder->GetComponent<RigidBody>()) SceneObject::Destroy(body);
    SceneObject::Destroy(collider);
}

void GateStoryCheck::MoveTarget(SceneObject* holder) {
    if (!holder || ballCount < 0 || ballCount >= static_cast<int>(listTargets.size())) return;
    Handle<SceneObject> slot = listTargets[static_cast<size_t>(ballCount)];
    if (!slot) {
        Log::Warning("GateStoryCheck: slot " + std::to_string(ballCount) + " of \"" +
                     object()->name() + "\" is missing");
        return;
    }
    // Has to come before the new tweens, which it would otherwise kill as well.
    Tweens::KillTweensOf(holder);
    Tweens::Rotate(holder, {0.0f, 0.0f, 0.0f}, kParkSeconds).WithEase(Ease::Linear);
    Vec3 goal = slot->position();
    // The drop is added to the slot's own height: the fourth coin, at count 3, parks 0.3 units
    // below slot 3.
    goal.y -= kSlotStep * static_cast<float>(ballCount);
    // Coin, slot or gate may be destroyed during the half second, so the callback holds handles
    // and checks each one. A lost coin or slot does not keep onTriggerBall from running.
    Handle<SceneObject> coin(holder);
    Handle<GateStoryCheck> self(this);
    Tweens::Move(holder, goal, kParkSeconds)
        .WithEase(Ease::Linear)
        .WhenCompleted([coin, slot, self] {
            if (SceneObject* c = coin.get()) {
                if (SceneObject* s = slot.get()) c->SetParent(s, true);
            }
            if (GateStoryCheck* gate = self.get()) gate->onTriggerBall.Invoke();
        });
}

}  // namespace ph
