/*
 * Turns each contact into a holder and its tag, then handles it in two stages. While isBombed is
 * false, the tag selects either the bomb state or an entry of tagAnimations. The second stage runs
 * whether or not the character reacted: it hides the holder where allowed and plays the coin check
 * and the container effect at the piece.
 */
#include "level/bombs/CharacterBombChecker.h"

#include "foundation/utilities/Utilities.h"
#include "level/characters/CharacterGulp.h"
#include "level/characters/LevelPieces.h"
#include "level/characters/TargetVisual.h"
#include "level/nodes/FxFactory.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterBombChecker) {
    type.Field("tagAnimations", &CharacterBombChecker::tagAnimations);
    type.Field("isBombed", &CharacterBombChecker::isBombed);
    type.Operation("CheckTagAnimation", &CharacterBombChecker::CheckTagAnimation);
}

TargetVisual* CharacterBombChecker::Character() const {
    SceneObject* parent = object()->parent();
    return parent ? parent->GetComponent<TargetVisual>() : nullptr;
}

// A tag without an entry leaves isBombed false, so a later holder can still cause the reaction. A
// matching entry uses it up even when the parent has no TargetVisual to animate.
void CharacterBombChecker::CheckTagAnimation(const std::string& tag) {
    for (AnimationWithTag& entry : tagAnimations) {
        if (entry.tagNameTarget != tag) continue;
        if (TargetVisual* character = Character())
            character->PlayAnimation(entry.animationConfig, this);
        isBombed = true;
        return;
    }
}

void CharacterBombChecker::OnTriggerEnter(const Contact& contact) {
    Collider* collider = contact.otherCollider;
    if (!collider || !collider->object()) return;
    SceneObject* piece = collider->object();
    // A piece taken in earlier in this step (the other collider of a bomb) is
    // not taken twice.
    if (!piece->activeInHierarchy()) return;
    SceneObject* holder = LevelPieces::HolderOf(collider);
    if (!holder) return;
    const std::string tag = holder->tag();

    if (!isBombed) {
        if (tag == "Bomb") {
            TargetVisual* character = Character();
            if (character) character->UpdateVisualState(EnumTargetVisualState::bomb);
            isBombed = true;
            const bool family =
                character && (character->enumCharacterType == EnumCharacterType::mother ||
                              character->enumCharacterType == EnumCharacterType::daughter);
            if (family) {
                // The loss is flagged at once; only the result waits for the second to pass.
                if (LevelScreen* ui = LevelScreen::Current()) ui->isLose = true;
                // The level is looked up when the delay ends, not captured now, so a level that is
                // gone by then is skipped.
                Tweens::DelayedCall(this, 1.0f, [] {
                    if (LevelController* level = LevelController::instance.get())
                        level->OnLoseResult();
                });
            }
        } else {
            CheckTagAnimation(tag);
        }
    }

    // The character takes the item in (and gulps it); a weapon stays in view.
    if (tag != "Weapon" && !LevelPieces::IsLevelFrame(holder)) {
        // Hiding the holder also makes its other colliders inactive in the hierarchy, which is
        // what the early return above tests.
        holder->SetActive(false);
        if (TargetVisual* character = Character(); character && tag != "Bomb")
            CharacterGulp::Play(*character);
    }
    Utilities::CheckCoinFx(piece, false);
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = piece->position();
        fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
    }
}

}  // namespace ph
