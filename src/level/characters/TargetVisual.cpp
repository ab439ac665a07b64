/*
 * Switches a character between its visual states and plays each state's animation, callbacks and
 * voice. Requests pass through UpdateVisualState, which may refuse them, then through
 * PlayAnimation to PlayOnSkeletons, which starts the animation on each live skeleton and schedules
 * the config's callbacks. ForcePlayAnimationLose and outside callers of PlayAnimation enter
 * further down and so skip those refusals. OnCreate must gather the skeletons before the first
 * OnEnable, which plays idle on them. Mother and daughter also join the level screen's list until
 * they are destroyed.
 */
#include "level/characters/TargetVisual.h"

#include <algorithm>

#include "foundation/utilities/Utilities.h"
#include "level/characters/CharacterSoundController.h"
#include "level/screen/LevelScreen.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/tween/Tweens.h"

namespace ph {

namespace {

bool HasCallbacks(const CallbackList& list) {
    return !list.targets.empty() || list.ListenerCount() > 0;
}

// The number is not range-checked; ConfigFor answers an unknown value with the idle config.
EnumTargetVisualState StateOf(int value) {
    return static_cast<EnumTargetVisualState>(value);
}

}  // namespace

PH_REGISTER_COMPONENT(TargetVisual) {
    type.Field("enumCharacterType", &TargetVisual::enumCharacterType);
    type.Field("overrideControl", &TargetVisual::overrideControl);
    type.Field("listLoopAnimations", &TargetVisual::listLoopAnimations);
    type.Field("animationIdle", &TargetVisual::animationIdle);
    type.Field("animationWin", &TargetVisual::animationWin);
    type.Field("animationLose", &TargetVisual::animationLose);
    type.Field("animationBomb", &TargetVisual::animationBomb);
    type.Field("animationBombTakeItem", &TargetVisual::animationBombTakeItem);
    type.Field("currentState", &TargetVisual::currentState);
    type.OperationFn("UpdateVisualState", ArgKind::Int, [](TargetVisual& t, const OperationArg& a) {
        t.UpdateVisualState(StateOf(std::get<int>(a)));
    });
    type.Operation("PlayAnimationIdle", &TargetVisual::PlayAnimationIdle);
    type.Operation("PlayAnimationWin", &TargetVisual::PlayAnimationWin);
    type.Operation("PlayAnimationBomb", &TargetVisual::PlayAnimationBomb);
    type.Operation("PlayAnimationTakeItem", &TargetVisual::PlayAnimationTakeItem);
    type.Operation("ForcePlayAnimationLose", &TargetVisual::ForcePlayAnimationLose);
    // Callback lists name the new parent by its path from the top of the scene.
    type.OperationFn(
        "SetTargetParent", ArgKind::String, [](TargetVisual& t, const OperationArg& a) {
            const std::string& path = std::get<std::string>(a);
            Scene* scene = t.object()->scene();
            SceneObject* parent = scene ? scene->FindPath(path) : nullptr;
            // The second lookup runs only when the path finds nothing, and it uses the same text.
            if (!parent && scene) parent = scene->Find(path, true);
            if (!parent) {
                Log::Warning("TargetVisual.SetTargetParent: no object \"" + path + "\"");
                return;
            }
            t.SetTargetParent(parent);
        });
    // The once-only callback runs of one state's config, for callback lists.
    type.OperationFn("DoActionStarted", ArgKind::Int, [](TargetVisual& t, const OperationArg& a) {
        t.ConfigFor(StateOf(std::get<int>(a))).DoActionStarted();
    });
    type.OperationFn("DoActionCompleted", ArgKind::Int, [](TargetVisual& t, const OperationArg& a) {
        t.ConfigFor(StateOf(std::get<int>(a))).DoActionCompleted();
    });
}

void TargetVisual::OnCreate() {
    targetSkeletons.clear();
    for (SkeletonPlayer* player : object()->GetComponentsInChildren<SkeletonPlayer>(true)) {
        targetSkeletons.emplace_back(player);
    }
    if (!SoundController()) {
        Log::Warning("TargetVisual \"" + object()->name() + "\" has no CharacterSoundController");
    }
}

void TargetVisual::OnEnable() {
    // Re-enabling the object neither registers it again nor asks for idle again, so the state it
    // had is kept.
    if (registered_) return;
    registered_ = true;
    const bool family = enumCharacterType == EnumCharacterType::mother ||
                        enumCharacterType == EnumCharacterType::daughter;
    if (family) {
        if (LevelScreen* ui = LevelScreen::Current()) {
            auto& list = ui->targetVisuals;
            if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
        }
    }
    UpdateVisualState(EnumTargetVisualState::idle);
}

void TargetVisual::OnDestroy(bool sceneUnloading) {
    (void)sceneUnloading;
    if (LevelScreen* ui = LevelScreen::Current()) {
        auto& list = ui->targetVisuals;
        // Runs for every character type; for one that never joined the list, such as the thief, it
        // removes nothing.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Returns a reference to the member itself, so the once-only flags and the loop setting changed
// through it persist. The none state shares the idle config.
TargetAnimationConfig& TargetVisual::ConfigFor(EnumTargetVisualState state) {
    switch (state) {
        case EnumTargetVisualState::win:
            return animationWin;
        case EnumTargetVisualState::lose:
            return animationLose;
        case EnumTargetVisualState::bomb:
            return animationBomb;
        case EnumTargetVisualState::takeItem:
            return animationBombTakeItem;
        default:
            return animationIdle;
    }
}

void TargetVisual::UpdateVisualState(EnumTargetVisualState state) {
    // Asking for the current state does not restart its animation: two takeItem requests in a row
    // play it once.
    if (state == currentState) return;
    // A lost or bombed character stays so.
    if (currentState == EnumTargetVisualState::lose || currentState == EnumTargetVisualState::bomb)
        return;
    // A request made while a popup is open is dropped, not queued. currentState is still
    // unchanged, so the same request can succeed later.
    if (LevelScreen* ui = LevelScreen::Current(); ui && ui->IsPopupActive()) return;
    currentState = state;
    TargetAnimationConfig& config = ConfigFor(state);
    // PlayAnimation copies visualState back into currentState. Without this line, a config left at
    // none would reset the state to none just after it was set.
    config.visualState = state;
    ApplyLoopRule(config);
    PlayAnimation(config);
}

void TargetVisual::PlayAnimationIdle() {
    UpdateVisualState(EnumTargetVisualState::idle);
}
void TargetVisual::PlayAnimationWin() {
    UpdateVisualState(EnumTargetVisualState::win);
}
void TargetVisual::PlayAnimationBomb() {
    UpdateVisualState(EnumTargetVisualState::bomb);
}
void TargetVisual::PlayAnimationTakeItem() {
    UpdateVisualState(EnumTargetVisualState::takeItem);
}

// Goes straight to PlayOnSkeletons, so neither an earlier bomb state nor an open popup holds it
// back.
void TargetVisual::ForcePlayAnimationLose() {
    if (currentState == EnumTargetVisualState::lose) return;
    ApplyLoopRule(animationLose);
    PlayOnSkeletons(animationLose, this);
}

// Plays a config that may belong to another component. The state comes from the config, so the
// caller must set visualState first; the loop rule is not applied here. A null configOwner means
// the config belongs to this character.
void TargetVisual::PlayAnimation(TargetAnimationConfig& config, Component* configOwner) {
    currentState = config.visualState;
    PlayOnSkeletons(config, configOwner ? configOwner : this);
}

void TargetVisual::SetTargetParent(SceneObject* newParent) {
    object()->SetParent(newParent, true);
}

void TargetVisual::ApplyLoopRule(TargetAnimationConfig& config) const {
    if (std::find(listLoopAnimations.begin(), listLoopAnimations.end(), config.animationAsset) !=
        listLoopAnimations.end()) {
        // The rule only switches looping on; a config authored as looping stays so even when its
        // name is not in the list.
        config.isLoop = true;
    }
}

void TargetVisual::PlayOnSkeletons(TargetAnimationConfig& config, Component* configOwner) {
    // The config lives in `configOwner` (this character, a bomb checker, a
    // story action); its callbacks run only while that component exists.
    TargetAnimationConfig* target = &config;
    // The completion listener can outlive the config's owner, so it holds a handle that it can
    // test, not just the bare pointer.
    Handle<Component> owner(configOwner);
    CharacterSoundController* sound = SoundController();
    for (const Handle<SkeletonPlayer>& handle : targetSkeletons) {
        SkeletonPlayer* skeleton = handle.get();
        if (!skeleton) continue;
        // Scheduled once per skeleton and even without an animation name. With two skeletons two
        // calls arrive, and the config's flag lets only the first run the callbacks.
        Tweens::DelayedCall(configOwner, config.delayCallbackStarted,
                            [target] { target->DoActionStarted(); });
        if (!config.animationAsset.empty()) {
            // The listener stays on the skeleton and runs on every later
            // completion there; the config's flag keeps its callbacks to one run.
            Utilities::StartAnimation(
                skeleton, config.animationAsset, config.isLoop, config.isClearTracks,
                [owner, target] {
                    Component* holder = owner.get();
                    // The owner is tested first because target points into it; reading the
                    // callback list of a destroyed owner would touch freed memory.
                    if (!holder || !HasCallbacks(target->actionCallbackCompleted)) return;
                    Tweens::DelayedCall(holder, target->delayCallbackCompleted,
                                        [target] { target->DoActionCompleted(); });
                });
            if (sound) sound->PlayAnimationSound(config.animationAsset);
        }
    }
}

CharacterSoundController* TargetVisual::SoundController() const {
    return object()->GetComponent<CharacterSoundController>();
}

}  // namespace ph
