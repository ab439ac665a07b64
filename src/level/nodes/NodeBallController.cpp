/*
 * Runs the life of one node: it joins the level's count when first enabled, then ends by arriving,
 * by being lost, or, for the room piece, by flying into the room. OnEnable leads once to Register,
 * which counts the node, dresses a room piece from the catalogue and nudges the body. Dressing
 * fills elementTarget, roomDecorData and elementIndex_, and the flight and the popup read these
 * later, so it has to come first. FlyTarget plays a tween sequence that ends in LandInRoom, and
 * this opens the popup and asks for the raised percent half a second later.
 */
#include "level/nodes/NodeBallController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "foundation/room_data/RoomDecorData.h"
#include "foundation/room_data/TargetConfigSO.h"
#include "level/nodes/ArrivalGlide.h"
#include "level/nodes/FxFactory.h"
#include "level/nodes/NodeCounting.h"
#include "level/nodes/RoomPiecePopup.h"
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

constexpr const char* kCatchLineName = "map_line";
constexpr const char* kTargetConfigPath = "TargetConfig";
constexpr const char* kGlowTemplate = "GlowTarget";

constexpr float kFlightStep = 0.5f;
constexpr float kFlightPause = 1.0f;
constexpr float kPercentDelay = 0.5f;

LevelController* Level() {
    return LevelController::instance.get();
}

}  // namespace

// Null for a node without a parent, which is the case for the room piece once FlyTarget has
// detached it.
SceneObject* NodeBallController::holder() const {
    return object()->parent();
}

// --- registration ---

void NodeBallController::OnEnable() {
    // Switching the node off and on again must not count it twice in the level or nudge it again.
    if (registered_) return;
    registered_ = true;
    Register();
}

void NodeBallController::Register() {
    initScale_ = object()->localScale().x;
    LevelController* level = Level();
    if (level) {
        NodeCounting::Register(*this, *level);
        // A target in a level with hasRoomTargetCollect off stays undressed: elementTarget remains
        // null, and RoomPiecePopup::Open then goes straight to the win.
        if (isTarget && level->hasRoomTargetCollect) DressAsRoomPiece();
    } else {
        Log::Warning("NodeBallController: \"" + object()->Path() + "\" is not in a level");
    }
    Nudge();
}

void NodeBallController::DressAsRoomPiece() {
    std::string error;
    // If loading fails, elementTarget and roomDecorData stay null, and the popup code takes this
    // as having no piece to give.
    targetConfig = AssetDatabase::Get().Load<TargetConfigSO>(kTargetConfigPath, &error);
    if (!targetConfig) {
        Log::Error("NodeBallController: the room catalogue \"TargetConfig\" cannot be loaded: " +
                   error);
        return;
    }
    roomDecorData = RoomDecorData::GetRoomDataInstance(0);
    long long handedOut = 0;  // a stored record can hold any counts: sum without overflow
    for (int count : roomDecorData->elementTargetUnlockCount) handedOut += count;
    // The number of pieces handed out so far is the index of the next one: counts of 2, 1 and 0
    // give 3, the fourth catalogue entry. A negative sum becomes -1 and a huge one INT_MAX, so the
    // cast to int cannot wrap round to a valid index.
    targetIndex = static_cast<int>(std::clamp<long long>(handedOut, -1, INT_MAX));
    if (targetIndex < 0 ||
        targetIndex >= static_cast<int>(targetConfig->listTargetConfigs.size())) {
        // Every piece of the catalogue has been handed out: this level has no
        // room piece to give, and ends with its win once the piece arrives.
        Log::Warning("NodeBallController: every room piece has been collected (" +
                     std::to_string(targetIndex) + "); this level hands out none");
        elementTarget = nullptr;
        return;
    }
    // A pointer into the catalogue's own list, usable only while the list is unchanged and
    // targetConfig keeps the catalogue alive.
    elementTarget = &targetConfig->listTargetConfigs[static_cast<size_t>(targetIndex)];
    elementIndex_ = elementTarget->elementIndex;
    if (const SceneObject* piece = elementTarget->goPieceTemplate.get()) {
        SceneObject::Instantiate(piece, object());
    }
    // The picture now comes from the template's copy, a child of this node, which is why FlyTarget
    // looks for its renderer on the last child. As a trigger, the circle still reports contacts
    // but no longer pushes other bodies.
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
    // The push points along the piece's world position shifted by the two random offsets. At (3,
    // 4) with both offsets 0 the length is 5 and the push is (0.6, 0.8); a near-zero length gives
    // no push instead of a division by zero.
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
        NodeCounting::Arrive(*this, *level);
        // A counted ball is then seen going in to the family (its look only).
        if (!isTarget && NodeCounting::Counts(*this, *level)) ArrivalGlide::Watch(*this);
    }
    // Set even when there is no level, so a later call does nothing in either case.
    isChecked = true;
}

void NodeBallController::CheckLose() {
    // The callbacks run before the level hears of the loss, and they run without a level too.
    // Callers that can report the same loss twice need their own guard, as NodeReactions has.
    if (actionDestroyed.ListenerCount() > 0 || !actionDestroyed.targets.empty()) {
        actionDestroyed.Invoke();
    }
    if (LevelController* level = Level()) NodeCounting::Lose(*this, *level);
}

void NodeBallController::OnTriggerEnter(const Contact& contact) {
    if (object()->isDestroyed()) return;  // already fallen out this frame
    const Collider* other = contact.otherCollider;
    if (!other || !other->isTrigger() || !other->object()) return;
    // The name is tested on the parent of the trigger that was touched, so the catch triggers must
    // be direct children of the line object.
    const SceneObject* line = other->object()->parent();
    if (!line || line->name() != kCatchLineName) return;
    CheckLose();
    SceneObject::Destroy(object());
}

// --- element reactions ---

void NodeBallController::OnCollisionEnter(const Contact& contact) {
    reactions_.OnCollision(*this, contact);
}

// --- the room piece ---

void NodeBallController::FlyTarget() {
    isFlying = true;
    SceneObject* node = object();
    initScale_ = node->localScale().x;

    // Drawn above the level, with a glow behind it.
    SceneObject* last = node->childCount() > 0 ? node->GetChild(node->childCount() - 1) : node;
    // Fetched before the glow is added, because the glow becomes another child of this node and
    // could then be taken for the picture.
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
    // The flying piece must not touch anything on its way, or it could still fall into a catch
    // trigger and be lost.
    if (Collider* collider = node->GetComponent<Collider>()) SceneObject::Destroy(collider);
    if (renderer) RoomPiecePopup::HandPicture(renderer->sprite);

    // The flight uses world positions, so the piece leaves its holder, whose body would otherwise
    // carry it along. NodeCounting still knows it as a target, since it tests isTarget before the
    // holder.
    node->SetParent(nullptr, true);
    RoomPiecePopup::ShowGlow();
    // To the centre of the screen, swelling a little; a pause; into the room
    // to the element's button, shrinking back; a last swell, then gone.
    Vec3 goal{0.0f, 0.0f, 0.0f};
    LevelScreen* ui = LevelScreen::Current();
    RoomView* room = ui ? ui->roomController.get() : nullptr;
    if (SceneObject* button = room ? room->GetElementButton(elementIndex_) : nullptr) {
        goal = button->position();
    }
    // Append waits for the step before it and Join runs alongside it. The centre is reached at 0.5
    // s, the pause ends at 1.5 s, the room is reached and the glow hidden at 2 s, and after two
    // more scale steps the piece lands at 3 s. With initScale_ 1 the scale goes 1.15, 1, 1.3, then
    // almost 0.
    Tweens::NewSequence(node)
        .Append(Tweens::Rotate(node, {0.0f, 0.0f, 0.0f}, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Move(node, {0.0f, 0.0f, 0.0f}, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Scale(node, initScale_ + 0.15f, kFlightStep).WithEase(Ease::Linear))
        .AppendInterval(kFlightPause)
        .Append(Tweens::Scale(node, initScale_, kFlightStep).WithEase(Ease::Linear))
        .Join(Tweens::Move(node, goal, kFlightStep).WithEase(Ease::Linear))
        .AppendCall([] { RoomPiecePopup::HideGlow(); })
        .Append(Tweens::Scale(node, initScale_ + 0.3f, kFlightStep).WithEase(Ease::Linear))
        .Append(Tweens::Scale(node, 0.0001f, kFlightStep).WithEase(Ease::Linear))
        .AppendCall([this] { LandInRoom(); });
}

void NodeBallController::LandInRoom() {
    // Opening comes first: it shows the old percent and then adds the piece, so the delayed call
    // finds the raised count.
    UnlockRoomTarget();
    Tweens::DelayedCall(this, kPercentDelay, [this] { ShowTargetPercent(); });
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = object()->position();
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
    // The node is switched off, not destroyed, because the delayed percent and the popup's bonus
    // callback still read its record and catalogue.
    object()->SetActive(false);
}

void NodeBallController::UnlockRoomTarget() {
    RoomPiecePopup::Open(*this, elementIndex_);
}

void NodeBallController::ShowTargetPercent() {
    RoomPiecePopup::ShowRaisedPercent(*this, elementIndex_);
}

}  // namespace ph
