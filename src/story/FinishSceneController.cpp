/*
 * Plays the listed finish pieces in order and then loads the play scene. PlayAnimation
 * instantiates the piece at `currentAnimationIndex` and hands its root a callback to
 * OnPieceCompleted, which fades to the next piece or calls OnCompleted. A skip, an empty list and
 * the last completion all meet in OnCompleted, where `isLeaving_` lets the exit happen once.
 * Pieces that cannot play count as completed, so a bad name does not halt the sequence.
 */
#include "story/FinishSceneController.h"

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "story/ScreenFade.h"
#include "story/SkipControl.h"
#include "story/StoryMusic.h"
#include "story/animation/AnimationController.h"

namespace ph {

PH_REGISTER_COMPONENT(FinishSceneController) {
    type.Field("animationContainer", &FinishSceneController::animationContainer);
    type.Field("buttonSkip", &FinishSceneController::buttonSkip);
    type.Field("textSkip", &FinishSceneController::textSkip);
    type.Field("currentAnimationIndex", &FinishSceneController::currentAnimationIndex);
    type.Operation("PlayAnimation", &FinishSceneController::PlayAnimation);
    type.Operation("OnSkipTapped", &FinishSceneController::OnSkipTapped);
    type.Operation("OnCompleted", &FinishSceneController::OnCompleted);
    type.Operation("ContinueLevel", &FinishSceneController::ContinueLevel);
}

namespace {

constexpr int kSilentLevel = 36;
constexpr const char* kCloneSuffix = "(Clone)";

// Removes one trailing "(Clone)" so events carry the plain name: "intro(Clone)" has 12 characters,
// loses the last 7 and becomes "intro". A name without the suffix, or shorter than it, comes back
// unchanged.
std::string ResourceName(std::string instanceName) {
    const std::string suffix = kCloneSuffix;
    if (instanceName.size() >= suffix.size() &&
        instanceName.compare(instanceName.size() - suffix.size(), suffix.size(), suffix) == 0) {
        instanceName.erase(instanceName.size() - suffix.size());
    }
    return instanceName;
}

}  // namespace

void FinishSceneController::OnCreate() {
    instance.Register(this);
    SkipControl::Prepare(buttonSkip.get(), textSkip.get(), [this] { OnSkipTapped(); });
}

void FinishSceneController::OnStart() {
    PlayAnimation();
    // The finish scene follows the level just won; the stored level has
    // already moved on to the next one.
    const int level = UserData::level() - 1;
    // A stored level of 13 or 27 gives 12 or 26 and starts the track; 37 gives 36 and mutes the
    // story music instead. Other levels change nothing here.
    if (level == 12 || level == 26) {
        if (SoundManager* sound = SoundManager::instance)
            sound->PlayMusic(MusicTrack::levelsFrom26AndFinishScenes);
    } else if (level == kSilentLevel) {
        StoryMusic::Mute(true);
    }
}

SceneObject* FinishSceneController::LoadAnimationGO(const std::string& animationName) {
    SceneObject* piece = SceneObject::Instantiate(std::string(kPieceFolder) + animationName,
                                                  animationContainer.get());
    if (!piece) {
        Log::Error("FinishSceneController: the piece \"" + animationName +
                   "\" could not be loaded");
    }
    return piece;
}

void FinishSceneController::PlayAnimation() {
    ScreenFade::Reveal();
    const int count = static_cast<int>(listAnimationNames.size());
    // Also catches an empty list, where the count is 0 and index 0 is already out of range.
    if (currentAnimationIndex < 0 || currentAnimationIndex >= count) {
        Log::Warning("FinishSceneController: no piece to play; the next level follows");
        OnCompleted();
        return;
    }
    const int index = currentAnimationIndex;
    const std::string& name = listAnimationNames[static_cast<size_t>(index)];
    SceneObject* piece = LoadAnimationGO(name);
    piece_ = piece;
    // When loading fails, the listed name stands in, so the completion event still names the
    // piece.
    pieceName_ = piece ? ResourceName(piece->name()) : name;
    AnimationController* root = piece ? piece->GetComponent<AnimationController>() : nullptr;
    animation = root;
    if (!root) {
        if (piece) Log::Error("FinishSceneController: the piece \"" + name + "\" has no animation");
        // Reported as completed so the sequence moves on; after the last piece this leaves the
        // scene.
        OnPieceCompleted(index);
        return;
    }
    Handle<FinishSceneController> self(this);
    // Set before playback starts, so that a completion raised while starting is not lost. The
    // captured index ties the callback to this piece.
    root->actionComplete = [self, index] {
        if (FinishSceneController* c = self.get()) c->OnPieceCompleted(index);
    };
    root->PlayFinishAnimation();
    AnalyticsEvents::LogEvent("cutscene_finish" + pieceName_ + "_start");
}

void FinishSceneController::OnPieceCompleted(int index) {
    // A piece completes once; its root may be told to complete again.
    if (isLeaving_ || index != currentAnimationIndex || completedIndex_ >= index) return;
    // Needed besides the index check, because `currentAnimationIndex` does not move until the
    // screen is covered. If piece 0 completes again during the fade, 0 >= 0 stops it; the initial
    // -1 lets the first completion through.
    completedIndex_ = index;
    AnalyticsEvents::LogEvent("cutscene_finish" + pieceName_ + "_complete");
    if (currentAnimationIndex >= static_cast<int>(listAnimationNames.size()) - 1) {
        OnCompleted();
        return;
    }
    Handle<FinishSceneController> self(this);
    ScreenFade::CoverThen([self] {
        FinishSceneController* c = self.get();
        // The player may have skipped while the screen was fading; without this check another
        // piece would start although the scene is being left.
        if (!c || c->isLeaving_) return;
        // The finished piece is hidden under the cover and before PlayAnimation, which replaces
        // `piece_` with the next one.
        if (SceneObject* finished = c->piece_.get()) finished->SetActive(false);
        c->currentAnimationIndex += 1;
        c->PlayAnimation();
    });
}

void FinishSceneController::OnSkipTapped() {
    if (isLeaving_) return;
    const std::string piece = pieceName_;
    OnCompleted();
    AnalyticsEvents::LogEvent("cutscene_finish" + piece + "_skip_btn_interact");
}

void FinishSceneController::OnCompleted() {
    if (isLeaving_) return;
    // Set before the fade begins, so a second tap or a late completion cannot request the play
    // scene twice.
    isLeaving_ = true;
    ContinueLevel();
    // Runs on every way out through here, which lifts the mute of level 36 and has no mute to undo
    // after other levels.
    StoryMusic::Mute(false);
}

void FinishSceneController::ContinueLevel() {
    // Captures nothing, so the load does not depend on this controller still existing when the
    // cover is complete.
    ScreenFade::CoverThen([] { SceneManager::Get().LoadScene(SceneType::play); });
}

}  // namespace ph
