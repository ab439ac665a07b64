#pragma once

#include <string>
#include <vector>

#include "level/characters/EnumCharacterType.h"
#include "level/characters/EnumTargetVisualState.h"
#include "level/characters/TargetAnimationConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class CharacterSoundController;
class SceneObject;
class SkeletonPlayer;

// A target character of a level (the mother, the daughter or the thief),
// drawn by one or more skeletons that are all driven together (the legs and
// the body). It shows a visual state (idle, win, lose, bomb, take-item) by
// playing that state's animation config, with the config's callbacks and the
// character's voice for the animation.
//
// When first enabled, a mother or a daughter joins the level UI's list of
// characters (which the level-wide win and lose switches drive); the thief
// never does. Every character then starts idling.
class TargetVisual : public Component {
  public:
    EnumCharacterType enumCharacterType = EnumCharacterType::mother;
    // The level UI's win switch applies to this character.
    bool overrideControl = true;
    // Animations that always loop, by name.
    std::vector<std::string> listLoopAnimations;
    TargetAnimationConfig animationIdle;  // also used for any state without its own
    TargetAnimationConfig animationWin;
    TargetAnimationConfig animationLose;  // a result gate may replace it at run time
    TargetAnimationConfig animationBomb;
    TargetAnimationConfig animationBombTakeItem;
    // Every skeleton in the character's hierarchy, found at creation.
    std::vector<Handle<SkeletonPlayer>> targetSkeletons;
    EnumTargetVisualState currentState = EnumTargetVisualState::none;

    // A guarded state change: ignored when the state is already shown, when
    // the character shows lose or bomb, or while a result popup is showing.
    void UpdateVisualState(EnumTargetVisualState state);
    void PlayAnimationIdle();
    void PlayAnimationWin();
    void PlayAnimationBomb();
    void PlayAnimationTakeItem();
    // Plays the lose animation past the guards (also while the lose popup
    // shows), without changing currentState; nothing when already lost.
    void ForcePlayAnimationLose();
    // Plays `config` on every skeleton and sets currentState to its
    // visualState. The config's callbacks run later through delayed calls:
    // `configOwner` is the component that holds the config (this character
    // when null); once it is destroyed the callbacks are skipped.
    void PlayAnimation(TargetAnimationConfig& config, Component* configOwner = nullptr);
    bool CompareState(EnumTargetVisualState state) const { return currentState == state; }
    // Re-parents the character, keeping its world placement.
    void SetTargetParent(SceneObject* newParent);

    // The config UpdateVisualState picks for `state`.
    TargetAnimationConfig& ConfigFor(EnumTargetVisualState state);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    // The loop rule: a config whose animation is listed always loops.
    void ApplyLoopRule(TargetAnimationConfig& config) const;
    void PlayOnSkeletons(TargetAnimationConfig& config, Component* configOwner);
    CharacterSoundController* SoundController() const;

    bool registered_ = false;
};

}  // namespace ph
