#include "level/pins/PinController.h"

#include <algorithm>
#include <cmath>

#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/Vibration.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/core/Layers.h"
#include "platform/log/Log.h"
#include "platform/physics/BodyTweens.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(PinController) {
    type.Field("pinHead", &PinController::pinHead);
    type.Field("checkLockHead", &PinController::checkLockHead);
    type.Operation("OnMovePin", &PinController::OnMovePin);
}

namespace {

constexpr const char* kTagPinMove = "PinMove";
constexpr float kPullDistance = 30.0f;
constexpr float kPullSeconds = 0.75f;
constexpr float kShakeDistance = 0.2f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kToggleSeconds = 0.5f;
// A finger covers about 90 design pixels (0.9 units at the default zoom): the
// touch target is that wide along the whole bar and reaches a little past
// both ends, so the ring head is as easy to take as the bar.
constexpr float kTouchThickness = 0.9f;
constexpr float kTouchOverhang = 0.15f;
// A blocked pin flushes red and fades back while it shakes.
constexpr Color kBlockedTint{1.0f, 0.35f, 0.35f, 1.0f};
constexpr float kBlockedTintSeconds = 0.35f;

void PlaySound(int index) {
    if (SoundManager::instance) SoundManager::instance->PlaySound(index);
}

}  // namespace

void PinController::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) {
        Enabled().push_back(this);
    }
    if (initialized_) return;
    initialized_ = true;
    isPinMove = object()->CompareTag(kTagPinMove);
    ApplyPinSkin();
    if (const SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>()) {
        baseColor_ = renderer->color;
    }
}

void PinController::ApplyPinSkin() {
    LevelScreen* ui = LevelScreen::Current();
    if (!ui || !ui->pinSkin) return;
    if (SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(ui->pinSkin);
    }
}

void PinController::OnDisable() {
    std::erase(Enabled(), this);
}

void PinController::OnDestroy(bool) {
    std::erase(Enabled(), this);
}

std::vector<PinController*>& PinController::Enabled() {
    static std::vector<PinController*> pins;
    return pins;
}

// The touch target: the drawn bar and ring widened to a finger's size, in the
// pin's own frame. It is a shape of the input only, not of the physics world,
// so what balls meet (and the order the physics solves its contacts in)
// stays the level's own.
std::optional<float> PinController::TouchDistance(Vec2 world) const {
    const SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>();
    if (!renderer) return std::nullopt;
    const Vec3 local = object()->InverseTransformPoint({world.x, world.y, 0.0f});
    const float half = renderer->DrawnSize().x * 0.5f;
    const float beyond = std::max(0.0f, std::fabs(local.x) - half);
    if (beyond > kTouchOverhang || std::fabs(local.y) > kTouchThickness * 0.5f) {
        return std::nullopt;
    }
    return std::hypot(beyond, local.y);
}

void PinController::OnMovePin() {
    if (isMoved) return;
    if (LevelScreen* ui = LevelScreen::Current(); ui && ui->IsPopupActive()) return;
    isMoved = true;
    if (isPinMove) {
        Toggle();
    } else if (AvailableToMove()) {
        Pull();
    } else {
        Shake();
    }
}

// A ray along the pin from its head, as long as the pin is drawn, on the
// layer "Pin": any pin it meets besides this one lies across its path.
bool PinController::AvailableToMove() const {
    if (!checkLockHead) return true;
    const SceneObject* head = pinHead.get();
    if (!head) {
        Log::Warning("PinController: \"" + object()->Path() + "\" has no pin head to test from");
        return true;
    }
    const Vec2 from = head->position().xy();
    const Vec2 toPin = object()->position().xy() - from;
    const float distance = toPin.Length();
    const Vec2 direction = distance < 0.00001f ? Vec2{0.0f, 0.0f} : toPin / distance;
    const SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>();
    const float length = renderer ? renderer->DrawnSize().x : 0.0f;
    for (const RayHit& hit : Physics::RayCastAll(from, direction, length, Layers::Mask({"Pin"}))) {
        if (hit.object && !hit.object->IsChildOf(object())) return false;
    }
    return true;
}

void PinController::Pull() {
    if (LevelController* level = LevelController::instance.get()) level->NotePull(this);
    const float x = object()->localPosition().x;
    Tweens::MoveLocalX(object(), x - kPullDistance, kPullSeconds).WithEase(Ease::Linear);
    PlaySound(SoundEffect::pinPulled);
}

void PinController::Shake() {
    const float x = object()->localPosition().x;
    PlaySound(SoundEffect::blockedPin);
    Vibration::VibratePeek();
    if (SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>()) {
        Tweens::KillTweensOf(renderer);
        renderer->color = kBlockedTint;
        RenderTweens::Tint(renderer, baseColor_, kBlockedTintSeconds).WithEase(Ease::Linear);
    }
    Tweens::NewSequence(object())
        .Append(Tweens::MoveLocalX(object(), x - kShakeDistance, kShakeStepSeconds)
                    .WithEase(Ease::Linear))
        .Append(Tweens::MoveLocalX(object(), x, kShakeStepSeconds).WithEase(Ease::Linear))
        .AppendCall([this] { ReleaseMove(); });
}

// The block (the pin's parent) goes to its position mirrored across its own
// parent's x axis, moved as a physics body so what rests on it is carried.
void PinController::Toggle() {
    if (LevelController* level = LevelController::instance.get()) level->NotePull(this);
    SceneObject* block = object()->parent();
    RigidBody* body = block ? block->GetComponent<RigidBody>() : nullptr;
    if (!body) {
        Log::Warning("PinController: the \"PinMove\" pin \"" + object()->Path() +
                     "\" has no block with a physics body to move");
        ReleaseMove();
        return;
    }
    const Vec3 local = block->localPosition();
    const Vec3 mirrored{local.x, -local.y, 0.0f};
    SceneObject* frame = block->parent();
    const Vec3 world = frame ? frame->TransformPoint(mirrored) : mirrored;
    BodyTweens::Move(body, world.xy(), kToggleSeconds).WithEase(Ease::Linear).WhenCompleted([this] {
        ReleaseMove();
    });
}

}  // namespace ph
