/*
 * Sorts what enters the gate's trigger into losing pieces and arriving nodes. A losing piece sets
 * the screen's isLose at once, but the level hears of the loss only through the delayed OnLose
 * call. In between, isLose keeps further nodes from arriving. The lose animations are chosen on
 * entry, so they are in place before that call runs.
 */
#include "level/gate/GateResultController.h"

#include <algorithm>

#include "level/characters/LevelPieces.h"
#include "level/characters/TargetVisual.h"
#include "level/nodes/NodeBallController.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(GateResultController) {
    type.Field("tagNameLoseNode", &GateResultController::tagNameLoseNode);
    type.Field("listTagNameLose", &GateResultController::listTagNameLose);
    type.Field("tagAnimationsMother", &GateResultController::tagAnimationsMother);
    type.Field("tagAnimationsDaughter", &GateResultController::tagAnimationsDaughter);
    type.Operation("CheckTagAnimation", &GateResultController::CheckTagAnimation);
    type.Operation("OnLose", &GateResultController::OnLose);
}

namespace {

constexpr float kLoseDelay = 1.0f;

// The first entry wins when a tag is listed twice. The pointer refers into the caller's list, so
// it must not outlive a change to that list.
const AnimationWithTag* FirstFor(const std::vector<AnimationWithTag>& list,
                                 const std::string& tag) {
    for (const AnimationWithTag& entry : list) {
        if (entry.tagNameTarget == tag) return &entry;
    }
    return nullptr;
}

}  // namespace

bool GateResultController::IsLosingTag(const std::string& tag) const {
    return tag == tagNameLoseNode ||
           std::find(listTagNameLose.begin(), listTagNameLose.end(), tag) != listTagNameLose.end();
}

void GateResultController::OnTriggerEnter(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    if (!collider || !collider->object()) return;
    SceneObject* holder = LevelPieces::HolderOf(collider);
    LevelScreen* ui = LevelScreen::Current();

    // Losing pieces are tested before the isLose check below, so one that enters after the loss is
    // marked still updates the animations and restarts the delay.
    if (holder && IsLosingTag(holder->tag())) {
        CheckTagAnimation(holder->tag());
        if (ui) ui->isLose = true;
        // A burst of losing pieces decides the loss once, after the last.
        CancelAllCalls();
        // Pieces entering at 0 s and 0.6 s lead to one decision at 1.6 s, because the second
        // cancels the first call. The name matches the operation registered above, so the two must
        // be renamed together.
        ScheduleCall("OnLose", kLoseDelay);
        return;
    }
    if (ui && ui->isLose) return;

    // The node component may sit on the collider's own object, on its holder or on the holder's
    // parent. They are tried in that order, and the nearest one found arrives. A piece with none
    // of them is ignored.
    NodeBallController* node = collider->object()->GetComponent<NodeBallController>();
    if (!node && holder) node = holder->GetComponent<NodeBallController>();
    if (!node && holder && holder->parent())
        node = holder->parent()->GetComponent<NodeBallController>();
    if (node) node->OnEnd();
}

// A tag with no entry for a character leaves that character's current lose animation as it was, so
// a later losing piece replaces only the animations its own tag lists.
void GateResultController::CheckTagAnimation(const std::string& tag) {
    LevelScreen* ui = LevelScreen::Current();
    if (!ui) return;
    const AnimationWithTag* mother = FirstFor(tagAnimationsMother, tag);
    const AnimationWithTag* daughter = FirstFor(tagAnimationsDaughter, tag);
    for (TargetVisual* visual : ui->targetVisuals) {
        if (!visual) continue;
        if (visual->enumCharacterType == EnumCharacterType::mother && mother) {
            visual->animationLose = mother->animationConfig;
        } else if (visual->enumCharacterType == EnumCharacterType::daughter && daughter) {
            visual->animationLose = daughter->animationConfig;
        }
    }
}

void GateResultController::OnLose() {
    if (LevelController* level = LevelController::instance.get()) level->OnLoseResult();
}

}  // namespace ph
