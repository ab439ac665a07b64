#include "level/nodes/NodeBallController.h"

#include <cmath>
#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/room_data/RoomDecorData.h"
#include "foundation/room_data/TargetConfigSO.h"
#include "level/nodes/FxFactory.h"
#include "level/nodes/RoomPieceRecord.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(NodeBallController) {
    type.Field("isTarget", &NodeBallController::isTarget);
    type.Field("actionDestroyed", &NodeBallController::actionDestroyed);
    type.Operation("OnEnd", &NodeBallController::OnEnd);
    type.Operation("CheckLose", &NodeBallController::CheckLose);
    type.Operation("FlyTarget", &NodeBallController::FlyTarget);
    type.Operation("UnlockRoomTarget", &NodeBallController::UnlockRoomTarget);
    type.Operation("ShowTargetPercent", &NodeBallController::ShowTargetPercent);
}

namespace {

constexpr const char* kTagFire = "Fire";
constexpr const char* kTagHotCoal = "HotCoal";
constexpr const char* kTagWater = "Water";
constexpr const char* kTagBlackCoal = "BlackCoal";
constexpr const char* kCatchLineName = "map_line";
constexpr const char* kBlackCoalTemplate = "NodeBlackCoal";
constexpr const char* kTargetConfigPath = "TargetConfig";
constexpr const char* kGlowTemplate = "GlowTarget";

constexpr float kFlightStep = 0.5f;
constexpr float kFlightPause = 1.0f;
constexpr float kPercentDelay = 0.5f;

LevelController* Level() {
    return LevelController::instance.get();
}

bool IsBurning(const SceneObject* holder) {
    return holder && (holder->CompareTag(kTagFire) || holder->CompareTag(kTagHotCoal));
}

}  // namespace

SceneObject* NodeBallController::holder() const {
    return object()->parent();
}

bool NodeBallController::IsCounting() const {
    if (isTarget) return true;
    LevelController* level = Level();
    return level && level->IsCountingHolder(holder());
}

// --- registration ---

void NodeBallController::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Register();
}

void NodeBallController::Register() {
    initScale_ = object()->localScale().x;
    LevelController* level = Level();
    if (level) {
        if (isTarget) {
            level->IncreaseTargetCount();
            if (level->hasRoomTargetCollect) DressAsRoomPiece(*level);
        } else {
            level->IncreaseNodeCount();
        }
    } else {
        Log::Warning("NodeBallController: \"" + object()->Path() + "\" is not in a level");
    }
    Nudge();
}

void NodeBallController::DressAsRoomPiece(LevelController&) {
    std::string error;
    targetConfig = AssetDatabase::Get().Load<TargetConfigSO>(kTargetConfigPath, &error);
    if (!targetConfig) {
        Log::Error("NodeBallController: the room catalogue \"TargetConfig\" cannot be loaded: " +
                   error);
        return;
    }
    roomDecorData = RoomDecorData::GetRoomDataInstance(0);
    targetIndex = 0;
    for (int count : roomDecorData->elementTargetUnlockCount) targetIndex += count;
    if (targetIndex < 0 ||
        targetIndex >= static_cast<int>(targetConfig->listTargetConfigs.size())) {
        // Every piece of the catalogue has been handed out: this level has no
        // room piece to give, and ends with its win once the piece arrives.
        Log::Warning("NodeBallController: every room piece has been collected (" +
                     std::to_string(targetIndex) + "); this level hands out none");
        elementTarget = nullptr;
        return;
    }
    elementTarget = &targetConfig->listTargetConfigs[static_cast<size_t>(targetIndex)];
    elementIndex_ = elementTarget->elementIndex;
    if (const SceneObject* piece = elementTarget->goPieceTemplate.get()) {
        SceneObject::Instantiate(piece, object());
    }
    if (SpriteRenderer* own = object()->GetComponent<SpriteRenderer>()) SceneObject::Destroy(own);
    if (CircleCollider* circle = object()->GetComponent<CircleCollider>()) circle->SetTrigger(true);
}

// A small push and a random turn, so that pieces authored in neat rows settle
// a little differently.
void NodeBallController::Nudge() {
    SceneObject* h = holder();
    RigidBody* body = h ? h->GetComponent<RigidBody>() : nullptr;
    if (!body) return;
    const float a = static_cast<float>(Random::Range(-1, 1));
    const float b = static_cast<float>(Random::Range(-1, 1));
    const Vec3 p = object()->position();
    Vec2 direction{p.x + a, p.y + b};
    const float length = direction.Length();
    direction = length < 0.00001f ? Vec2{0.0f, 0.0f} : direction / length;
    body->AddForce(direction);
    const int angle = Random::Range(0, 360);
    Tweens::RotateZ(h, static_cast<float>(angle), 0.1f);
}

// --- arrival and loss ---

void NodeBallController::OnEnd() {
    if (isChecked) return;
    if (LevelController* level = Level()) {
        if (isTarget) {
            level->ReduceTargetCount();
        } else if (level->IsCountingHolder(holder())) {
            level->ReduceNodeCount();
        }
    }
    isChecked = true;
}

void NodeBallController::CheckLose() {
    if (actionDestroyed.ListenerCount() > 0 || !actionDestroyed.targets.empty()) {
        actionDestroyed.Invoke();
    }
    if (!IsCounting()) return;
    if (LevelController* level = Level()) level->LoseNode(isTarget);
}

void NodeBallController::OnTriggerEnter(const Contact& contact) {
    if (object()->isDestroyed()) return;  // already fallen out this frame
    const Collider* other = contact.otherCollider;
    if (!other || !other->isTrigger() || !other->object()) return;
    const SceneObject* line = other->object()->parent();
    if (!line || line->name() != kCatchLineName) return;
    CheckLose();
    SceneObject::Destroy(object());
}

// --- element reactions ---

void NodeBallController::OnCollisionEnter(const Contact& contact) {
    SceneObject* own = holder();
    SceneObject* other = contact.otherObject;
    if (!own || !other) return;
    if (IsBurning(own)) {
        if (other->CompareTag(kTagBlackCoal)) {
            SpawnBlackCoal(contact, false);
        } else if (other->CompareTag(kTagWater)) {
            SpawnBlackCoal(contact, true);
        }
        return;
    }
    if (own->CompareTag(kTagWater) && (IsBurning(other) || other->CompareTag(kTagBlackCoal))) {
        // A drop that touches two burning pieces in one step is one drop
        // lost, not two.
        if (waterSpent_) return;
        waterSpent_ = true;
        CheckLose();
        SceneObject::Destroy(own);
    }
}

void NodeBallController::SpawnBlackCoal(const Contact& collision, bool destroyTarget) {
    LevelController* level = Level();
    if (level) level->PlaySoundFireWater();
    if (isDestroyed) return;
    SceneObject* own = holder();
    const Vec3 where = own->position();
    SceneObject* frame = own->parent();
    SceneObject::Destroy(own);
    std::string error;
    if (const SceneObject* coal = AssetDatabase::Get().LoadTemplate(kBlackCoalTemplate, &error)) {
        SceneObject::Instantiate(coal, where, coal->rotation(), frame);
    } else {
        Log::Error("NodeBallController: \"NodeBlackCoal\" cannot be loaded: " + error);
    }
    isDestroyed = true;
    CheckLose();
    SceneObject* other = collision.otherObject;
    if (FxFactory* fx = FxFactory::Instance(); fx && other) {
        const Vec3 at = other->position();
        fx->SpawnFx(fx->fx_waterFire.get(), {at.x, at.y});
    }
    if (destroyTarget && other) SceneObject::Destroy(other);
}

// --- the room piece ---

void NodeBallController::FlyTarget() {
    isFlying = true;
    SceneObject* node = object();
    initScale_ = node->localScale().x;
    LevelScreen* ui = LevelScreen::Current();

    // Drawn above the level, with a glow behind it.
    SceneObject* last = node->childCount() > 0 ? node->GetChild(node->childCount() - 1) : node;
    SpriteRenderer* renderer = last->GetComponent<SpriteRenderer>();
    if (renderer) renderer->sortingOrder = 110;
    std::string error;
    if (const SceneObject* glow = AssetDatabase::Get().LoadTemplate(kGlowTemplate, &error)) {
        const Vec3 at = renderer ? last->position() : node->position();
        SceneObject* copy = SceneObject::Instantiate(glow, at, glow->rotation(), node);
        if (copy) {
            copy->SetLocalScale({0.2f, 0.2f, 0.2f});
            Tweens::Scale(copy, 2.0f, 0.3f).WithEase(Ease::OutBack);
        }
    } else {
        Log::Warning("NodeBallController: no \"GlowTarget\": " + error);
    }
    if (SceneObject* light = node->FindChild("Light"); light && light->parent() == node) {
        SceneObject::Destroy(light);
    }
    if (Collider* collider = node->GetComponent<Collider>()) SceneObject::Destroy(collider);
    if (ui && renderer) ui->SetRoomTargetPiece(renderer->sprite);

    node->SetParent(nullptr, true);
    if (ui) {
        if (AnimationPopup* glowPopup = ui->popupGlow.get()) glowPopup->object()->SetActive(true);
    }
    // To the centre of the screen, swelling a little; a pause; into the room
    // to the element's button, shrinking back; a last swell, then gone.
    Vec3 goal{0.0f, 0.0f, 0.0f};
    RoomView* room = ui ? ui->roomController.get() : nullptr;
    if (SceneObject* button = room ? room->GetElementButton(elementIndex_) : nullptr) {
        goal = button->position();
    }
    Tweens::NewSequence(node)
        .Append(Tweens::Rotate(node, {0.0f, 0.0f, 0.0f}, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Move(node, {0.0f, 0.0f, 0.0f}, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Scale(node, initScale_ + 0.15f, kFlightStep).WithEase(Ease::Linear))
        .AppendInterval(kFlightPause)
        .Append(Tweens::Scale(node, initScale_, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Move(node, goal, kFlightStep).WithEase(Ease::Linear))
        .AppendCall([] {
            LevelScreen* screen = LevelScreen::Current();
            if (AnimationPopup* glowPopup = screen ? screen->popupGlow.get() : nullptr) {
                glowPopup->OnHide();
            }
        })
        .Append(Tweens::Scale(node, initScale_ + 0.3f, kFlightStep).WithEase(Ease::Linear))
        .Append(Tweens::Scale(node, 0.0001f, kFlightStep).WithEase(Ease::Linear))
        .AppendCall([this] { LandInRoom(); });
}

void NodeBallController::LandInRoom() {
    UnlockRoomTarget();
    Tweens::DelayedCall(this, kPercentDelay, [this] { ShowTargetPercent(); });
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = object()->position();
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
    object()->SetActive(false);
}

int NodeBallController::TargetPercent() const {
    return RoomPieceRecord::Percent(roomDecorData.get(), targetConfig.get(), elementIndex_);
}

void NodeBallController::UnlockRoomTarget() {
    LevelScreen* ui = LevelScreen::Current();
    if (!ui || ui->CheckHasBombed()) return;
    const bool hasPopup = ui->HasRoomTargetPopup();
    const bool hasPiece = elementTarget && roomDecorData && targetConfig && elementIndex_ >= 0 &&
                          elementIndex_ < static_cast<int>(targetConfig->roomElementConfigs.size());
    if (!hasPiece || !hasPopup) {
        // No piece left to give (or no popup to show it): the level is simply won.
        if (!hasPopup) Log::Error("NodeBallController: the play scene has no room-target popup");
        ui->OnWin();
        return;
    }
    RoomPieceRecord::MakeRoomFor(*roomDecorData, elementIndex_);
    const RoomElementConfig& element =
        targetConfig->roomElementConfigs[static_cast<size_t>(elementIndex_)];
    std::shared_ptr<Sprite> picture =
        element.listSprites.size() > 1 ? element.listSprites[1].shared() : nullptr;
    Handle<NodeBallController> self(this);
    ui->ShowRoomTarget(elementIndex_, TargetPercent(), picture, [self] {
        if (NodeBallController* node = self.get()) node->TakeBonusPiece();
    });
    RoomPieceRecord::AddPiece(*roomDecorData, elementIndex_);
}

void NodeBallController::ShowTargetPercent() {
    LevelScreen* ui = LevelScreen::Current();
    if (!ui || !ui->HasRoomTargetPopup() || !elementTarget) return;
    ui->RunRoomTargetPercent(TargetPercent(), false);
}

void NodeBallController::TakeBonusPiece() {
    if (!roomDecorData || !elementTarget) return;
    RoomPieceRecord::AddPiece(*roomDecorData, elementIndex_);
    LevelScreen* ui = LevelScreen::Current();
    if (ui) ui->RunRoomTargetPercent(TargetPercent(), true);
}

}  // namespace ph
