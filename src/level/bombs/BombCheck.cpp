#include "level/bombs/BombCheck.h"

#include <cmath>
#include <vector>

#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/Vibration.h"
#include "level/bombs/BombController.h"
#include "level/characters/LevelPieces.h"
#include "level/characters/WinPointController.h"
#include "level/nodes/NodeBallController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

namespace {

constexpr float kEffectSeconds = 3.0f;

bool HasCallbacks(const CallbackList& list) {
    return !list.targets.empty() || list.ListenerCount() > 0;
}

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// The node a collider belongs to: on the collider's object, its parent or its
// grandparent.
NodeBallController* NodeOf(SceneObject* object) {
    for (int up = 0; object && up < 3; ++up, object = object->parent()) {
        if (auto* node = object->GetComponent<NodeBallController>()) return node;
    }
    return nullptr;
}

RigidBody* BodyOf(SceneObject* object) {
    if (RigidBody* body = object->GetComponent<RigidBody>()) return body;
    return object->parent() ? object->parent()->GetComponent<RigidBody>() : nullptr;
}

}  // namespace

PH_REGISTER_COMPONENT(BombCheck) {
    type.Field("m_Controller", &BombCheck::m_Controller);
    type.Field("rangeDestroyRadius", &BombCheck::rangeDestroyRadius);
    type.Field("rangeForceRadius", &BombCheck::rangeForceRadius);
    type.Field("bombForceVelocity", &BombCheck::bombForceVelocity);
    type.Field("actionOnExecute", &BombCheck::actionOnExecute);
    type.Operation("PlayFX", &BombCheck::PlayFX);
    type.Operation("ExecuteBombVisual", &BombCheck::ExecuteBombVisual);
    type.Operation("ExcuteBomb", &BombCheck::ExcuteBomb);
}

LayerMask BombCheck::GetBombLayerMasks() {
    static const LayerMask mask = Layers::Mask(
        {"Stone", "Fire", "Ice", "Poison", "Ball", "Liquid", "Item", "Bomb", "PieceTarget"});
    return mask;
}

LayerMask BombCheck::GetShieldLayerMasks() {
    static const LayerMask mask = Layers::Mask({"Ground", "Pin"});
    return mask;
}

void BombCheck::OnCreate() {
    if (!m_Controller && object()->parent()) {
        m_Controller = object()->parent()->GetComponent<BombController>();
    }
    if (BombController* controller = m_Controller.get()) {
        root_ = controller->object();
        effect_ = controller->goEffect;
    } else {
        root_ = object();
    }
}

void BombCheck::OnTriggerEnter(const Contact& contact) {
    if (exploded_) return;
    Collider* other = contact.otherCollider;
    if (!other || !other->object()) return;
    BombController* controller = m_Controller.get();
    if (controller && controller->isFrozen()) return;
    // Bombs go off on solid things only: the trigger areas of characters,
    // containers, gates and the catch lines take a bomb in by their own rules.
    if (other->isTrigger()) return;
    SceneObject* touched = other->object();
    // Bombs rest on the ground and on pins without going off.
    if (GetShieldLayerMasks() & (1u << touched->layer())) return;
    if (WinPointController* winPoint = touched->GetComponent<WinPointController>()) {
        winPoint->UpdateTargetStateBomb();
    }
    if (HasCallbacks(actionOnExecute)) actionOnExecute.Invoke();
    exploded_ = true;
    SceneObject::Destroy(object());
}

void BombCheck::OnDestroy(bool sceneUnloading) {
    // However the trigger goes (its own contact, another explosion, any
    // destruction), the bomb goes off; but never while the scene unloads.
    if (sceneUnloading) return;
    ExecuteBombVisual();
}

void BombCheck::ShowEffect() {
    SceneObject* effect = effect_.get();
    if (!effect) return;
    effect_.reset();
    if (effect->isDestroyed()) {
        // The whole bomb is going at once (a chain explosion took its root):
        // its own effect goes with it, so show a copy in its place.
        effect = SceneObject::Instantiate(effect, effect->position(), effect->rotation(), nullptr);
        if (!effect) return;
    } else {
        effect->SetParent(nullptr, true);
    }
    if (BombController* controller = m_Controller.get()) controller->goEffect = nullptr;
    effect->SetActive(true);
    Handle<SceneObject> shown(effect);
    Tweens::DelayedCall(kEffectSeconds, [shown] {
        if (SceneObject* fx = shown.get()) SceneObject::Destroy(fx);
    });
}

void BombCheck::PlayFX() {
    ShowEffect();
    if (SoundManager* sound = SoundManager::instance) sound->PlaySound(SoundEffect::bomb);
    Vibration::VibratePeek();
}

void BombCheck::ExecuteBombVisual() {
    PlayFX();
    ExcuteBomb();
    if (SceneObject* root = root_.get()) SceneObject::Destroy(root);
}

void BombCheck::ExcuteBomb() {
    const Vec2 center = Flat(object()->position());
    const SceneObject* bombRoot = root_ ? root_.get() : object();

    // Destruction: what the explosion reaches and sees (the ground and the
    // pins shield what lies behind them).
    std::vector<Handle<Collider>> inRange;
    for (Collider* c : Physics::OverlapCircleAll(center, rangeDestroyRadius, GetBombLayerMasks())) {
        inRange.emplace_back(c);
    }
    for (const Handle<Collider>& handle : inRange) {
        Collider* collider = handle.get();
        if (!collider || !collider->object()) continue;
        SceneObject* piece = collider->object();
        if (piece->isDestroyed() || piece->IsChildOf(bombRoot)) continue;
        const Vec2 to = Flat(piece->position()) - center;
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        const Vec2 direction = distance < 0.00001f ? Vec2{} : to * (1.0f / distance);
        if (Physics::RayCast(center, direction, distance, GetShieldLayerMasks())) continue;

        if (NodeBallController* node = NodeOf(piece)) {
            node->CheckLose();
            SceneObject* nodeObject = node->object();
            SceneObject* holder = nodeObject->parent();
            SceneObject::Destroy(LevelPieces::IsLevelFrame(holder) ? nodeObject : holder);
        } else {
            SceneObject* holder = LevelPieces::HolderOf(collider);
            SceneObject::Destroy(LevelPieces::IsLevelFrame(holder) ? piece : holder);
        }
    }

    // Push: everything in the wide radius is flung away from the bomb, seen
    // or not. Pieces destroyed above are still there until the frame ends.
    for (Collider* collider :
         Physics::OverlapCircleAll(center, rangeForceRadius, GetBombLayerMasks())) {
        SceneObject* piece = collider->object();
        if (!piece) continue;
        RigidBody* body = BodyOf(piece);
        if (!body) continue;
        const Vec2 to = Flat(piece->position()) - center;
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        const Vec2 velocity = distance < 0.00001f ? Vec2{} : to * (bombForceVelocity / distance);
        body->SetVelocity(velocity);
    }
}

}  // namespace ph
