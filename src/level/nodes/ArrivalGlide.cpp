/*
 * Watches a counted node until it has landed, then sends a copy of its look to a character. Watch
 * attaches the component and records the arrival height. From then on OnUpdate looks for rest and
 * OnCollisionEnter for a landing, and whichever comes first calls Present. Present picks the
 * nearest character, swaps the node's sprites for a copy and starts the flight. Once presented_ is
 * set, neither path can start a second one.
 */
#include "level/nodes/ArrivalGlide.h"

#include <limits>
#include <vector>

#include "level/bombs/CharacterBombChecker.h"
#include "level/characters/CharacterGulp.h"
#include "level/characters/LevelPieces.h"
#include "level/characters/TargetVisual.h"
#include "level/nodes/NodeBallController.h"
#include "level/screen/LevelScreen.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ArrivalGlide) {}

namespace {

constexpr float kStillSpeed = 0.25f;  // world units per second
// The slow frames must be consecutive, so a piece that pauses for a moment at the top of a bounce
// is not taken for one at rest.
constexpr int kStillFrames = 8;
// A floor: the contact's normal within about 18 degrees of straight down.
// Slanted walls (a funnel over a basket) do not count.
constexpr float kFloorNormal = -0.95f;
constexpr float kFlySeconds = 0.45f;
constexpr float kHop = 0.9f;  // how far the hop rises above the straight line
constexpr float kEndScale = 0.25f;

RigidBody* BodyOf(const NodeBallController& node) {
    SceneObject* holder = node.holder();
    return holder ? holder->GetComponent<RigidBody>() : nullptr;
}

// Where a character takes pieces in: the middle of its bomb checker's area
// (the body), or a little above its feet when it has none.
Vec3 ReachPoint(const TargetVisual& character) {
    SceneObject* self = character.object();
    // Only the first bomb checker found is used, since the loop returns in its first pass. The
    // collider's offset is local to the area, so TransformPoint is what makes it follow the
    // character's position, turn and scale.
    for (CharacterBombChecker* checker : self->GetComponentsInChildren<CharacterBombChecker>()) {
        SceneObject* area = checker->object();
        const Collider* collider = area->GetComponent<Collider>();
        const Vec2 offset = collider ? collider->offset() : Vec2{};
        return area->TransformPoint({offset.x, offset.y, 0.0f});
    }
    return self->position() + Vec3{0.0f, 1.0f, 0.0f};
}

TargetVisual* NearestCharacter(Vec3 from) {
    LevelScreen* ui = LevelScreen::Current();
    if (!ui) return nullptr;
    TargetVisual* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (TargetVisual* character : ui->targetVisuals) {
        if (!character || !character->object()->activeInHierarchy()) continue;
        const Vec3 d = ReachPoint(*character) - from;
        // Squared distance is enough for a comparison, and depth is left out. On a tie the
        // character listed first stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best) {
            best = distance;
            nearest = character;
        }
    }
    return nearest;
}

// Lets a pile go in one after another: a piece landing on one already presented counts as landed
// too, even though the lower one is no longer drawn and only its body is left.
bool HasGoneIn(const Collider* other) {
    SceneObject* holder = LevelPieces::HolderOf(other);
    if (!holder) return false;
    for (ArrivalGlide* glide : holder->GetComponentsInChildren<ArrivalGlide>()) {
        if (glide->presented()) return true;
    }
    return false;
}

}  // namespace

void ArrivalGlide::Watch(NodeBallController& node) {
    RigidBody* body = BodyOf(node);
    if (!body || body->bodyType() != BodyType::Dynamic) return;
    SceneObject* self = node.object();
    // A node that is already watched keeps its first arrival height, so a repeated call neither
    // adds a second component nor moves the line it must fall below.
    if (self->GetComponent<ArrivalGlide>()) return;
    if (ArrivalGlide* glide = self->AddComponent<ArrivalGlide>()) {
        glide->arrivedY_ = self->position().y;
    }
}

void ArrivalGlide::OnEnable() {
    stillFrames_ = 0;
}

bool ArrivalGlide::Below() const {
    return object()->position().y < arrivedY_;
}

void ArrivalGlide::OnUpdate() {
    if (presented_) return;
    const NodeBallController* node = object()->GetComponent<NodeBallController>();
    RigidBody* body = node ? BodyOf(*node) : nullptr;
    // Losing the body or its simulation, or being at or above the arrival height, restarts the
    // count, so stillness before the fall is never carried over.
    if (!body || !body->IsSimulated() || !Below()) {
        stillFrames_ = 0;
        return;
    }
    const Vec2 v = body->velocity();
    // Both sides are squared to avoid a root: a velocity of (0.2, 0.1) gives 0.05, under 0.0625,
    // and counts as still, while (0.2, 0.2) gives 0.08 and does not. A sleeping body counts
    // whatever its velocity.
    const bool still = body->IsSleeping() || v.x * v.x + v.y * v.y < kStillSpeed * kStillSpeed;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    if (stillFrames_ >= kStillFrames) Present();
}

void ArrivalGlide::OnCollisionEnter(const Contact& contact) {
    if (presented_ || !Below()) return;
    const Collider* other = contact.otherCollider;
    if (!other || !other->object()) return;
    static const int groundLayer = Layers::NameToLayer("Ground");
    const bool floor = other->object()->layer() == groundLayer && contact.normal.y <= kFloorNormal;
    if (floor || HasGoneIn(other)) Present();
}

void ArrivalGlide::Present() {
    TargetVisual* to = NearestCharacter(object()->position());
    if (!to) {
        // No mother or daughter to take it: the node stays as it is.
        SetEnabled(false);
        return;
    }
    // Set even when the node has no enabled sprite to copy. In that case nothing flies and no gulp
    // is played, but the node still counts as gone in for pieces landing on it.
    presented_ = true;
    character_ = Handle<TargetVisual>(to);
    SceneObject* copy = CopyPicture();
    picture_ = Handle<SceneObject>(copy);
    if (copy) Fly(copy, *to);
}

SceneObject* ArrivalGlide::CopyPicture() {
    SceneObject* node = object();
    std::vector<SpriteRenderer*> drawn;
    for (SpriteRenderer* renderer : node->GetComponentsInChildren<SpriteRenderer>()) {
        if (renderer->enabled()) drawn.push_back(renderer);
    }
    if (drawn.empty()) return nullptr;
    SceneObject* copy = SceneObject::Create("ArrivingPicture");
    // The root is placed before its parts are added, and it keeps its default scale, so each part
    // can take its world scale as a local one. Shrinking the root later shrinks all the parts
    // together.
    copy->SetPosition(node->position());
    for (SpriteRenderer* original : drawn) {
        SceneObject* from = original->object();
        SceneObject* part = SceneObject::Create(from->name(), copy);
        part->SetPosition(from->position());
        part->SetRotation(from->rotation());
        part->SetLocalScale(from->lossyScale());
        SpriteRenderer* look = part->AddComponent<SpriteRenderer>();
        look->sprite = original->sprite;
        look->color = original->color;
        look->drawMode = original->drawMode;
        look->size = original->size;
        look->sortingOrder = original->sortingOrder;
        look->flipX = original->flipX;
        look->flipY = original->flipY;
        // Only the renderer is switched off; the object and its body stay, so whatever rests on
        // the node is still held up.
        original->SetEnabled(false);
    }
    return copy;
}

// A hop along a low arc into the character's reach point (followed while it
// moves), shrinking on the way; the character gulps when it lands.
void ArrivalGlide::Fly(SceneObject* picture, TargetVisual& to) {
    const Vec3 start = picture->position();
    Handle<TargetVisual> character(&to);
    Handle<SceneObject> flying(picture);
    // The getter and setter share this value and run after Fly has returned, so it cannot be a
    // local variable.
    auto t = std::make_shared<float>(0.0f);
    Tweens::FloatValue(
        picture, [t] { return *t; },
        [t, start, character, flying](float value) {
            *t = value;
            SceneObject* o = flying.get();
            TargetVisual* c = character.get();
            // Either object may be destroyed during the flight, which is why both are held by
            // handle and looked up on every step. Without the character the picture stops moving,
            // but the completion step still removes it.
            if (!o || !c) return;
            const Vec3 end = ReachPoint(*c);
            Vec3 at = Vec3::Lerp(start, end, value);
            // The added height is zero at both ends and greatest halfway: 0.9 * 4 * 0.5 * 0.5 =
            // 0.9, against 0.675 at a quarter of the way.
            at.y += kHop * 4.0f * value * (1.0f - value);
            o->SetPosition(at);
        },
        1.0f, kFlySeconds)
        .WithEase(Ease::InOutSine)
        .WhenCompleted([character, flying] {
            if (SceneObject* o = flying.get()) SceneObject::Destroy(o);
            if (TargetVisual* c = character.get()) CharacterGulp::Play(*c);
        });
    // Runs as long as the flight, so the picture reaches quarter size as it lands. The easing
    // leaves most of the shrinking to the end.
    Tweens::Scale(picture, kEndScale, kFlySeconds).WithEase(Ease::InQuad);
}

}  // namespace ph
