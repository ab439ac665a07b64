/*
 * Decides what the cut-scene scene shows, from two values that outlive it: the stored story index
 * and the result of the last level. After a win, OnStart plays the config at that index, whose
 * completion callback calls NextScene or LoadLevelPlay; both advance the index before going on.
 * After a loss it plays the failure animation and then shows the retry popup, leaving the index
 * alone. Leaving goes through `LevelManager::specialMapName`, which is set or cleared before the
 * play scene is loaded.
 */
#include "story/CutSceneController.h"

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "level/catalogue/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "story/ScreenFade.h"
#include "story/SkipControl.h"
#include "story/StoryMusic.h"

namespace ph {

PH_REGISTER_COMPONENT(CutSceneController) {
    type.Field("buttonSkip", &CutSceneController::buttonSkip);
    type.Field("textSkip", &CutSceneController::textSkip);
    type.Field("failAnimation", &CutSceneController::failAnimation);
    type.Field("goPopupRetry", &CutSceneController::goPopupRetry);
    type.Field("sceneConfigs", &CutSceneController::sceneConfigs);
    type.Field("listAnimations", &CutSceneController::listAnimations);
    type.Operation("StartCutScene", &CutSceneController::StartCutScene);
    type.Operation("NextScene", &CutSceneController::NextScene);
    type.Operation("LoadLevelPlay", &CutSceneController::LoadLevelPlay);
    type.Operation("OnCutSceneCompleted", &CutSceneController::OnCutSceneCompleted);
    type.Operation("OnSkipTapped", &CutSceneController::OnSkipTapped);
    type.Operation("ShowPopupRetry", &CutSceneController::ShowPopupRetry);
    type.Operation("OnRetryTapped", &CutSceneController::OnRetryTapped);
}

void CutSceneController::OnCreate() {
    instance.Register(this);
    // Done before OnStart can play anything: a config drops its fade and completion callbacks when
    // its owner is empty, so without this the story would stop after its first step.
    for (CutSceneConfig& config : sceneConfigs) config.owner = Handle<Component>(this);
    SkipControl::Prepare(buttonSkip.get(), textSkip.get(), [this] { OnSkipTapped(); });
}

void CutSceneController::OnStart() {
    ScreenFade::Reveal();
    // The flag is static, so coming back from a story map does not start the track again.
    if (!isPlayMusic) {
        if (SoundManager* sound = SoundManager::instance) sound->PlayMusic(MusicTrack::cutScenes);
        isPlayMusic = true;
    }
    if (isLevelResultWin) {
        // Undoes the mute that an earlier loss may have left on.
        StoryMusic::Mute(false);
        StartCutScene();
        return;
    }
    // The judged story map was lost.
    StoryMusic::Mute(true);
    // The failure branch has no story scene to skip, and a tap would end the one at the stored
    // index.
    if (Button* skip = buttonSkip.get()) skip->object()->SetActive(false);
    SkeletonPlayer* fail = failAnimation.get();
    if (!fail) {
        Log::Error("CutSceneController: no failure animation; the retry shows at once");
        ShowPopupRetry();
        return;
    }
    // The handle is checked when the animation completes, since the controller may be gone by
    // then.
    CutSceneConfig::StartAnimation(fail, [self = Handle<CutSceneController>(this)] {
        if (CutSceneController* c = self.get()) c->ShowPopupRetry();
    });
    AnalyticsEvents::LogEvent("cutscene_" + fail->object()->name() + "_start");
}

CutSceneConfig* CutSceneController::CurrentConfig() {
    const int index = UserData::currentCutSceneIndex();
    // Covers a negative index as well as one past the end, so callers need to test for null alone.
    if (index < 0 || index >= static_cast<int>(sceneConfigs.size())) return nullptr;
    return &sceneConfigs[static_cast<size_t>(index)];
}

void CutSceneController::StartCutScene() {
    CutSceneConfig* config = CurrentConfig();
    if (!config) {
        // A stored index past the story (or a damaged one): the story is over.
        Log::Warning("CutSceneController: story scene " +
                     std::to_string(UserData::currentCutSceneIndex()) +
                     " does not exist; the regular levels begin");
        OnCutSceneCompleted();
        return;
    }
    // The steps must be resolved first, or the scene would count as empty and end at once. No fade
    // is asked for, because OnStart or the end of the previous story scene handles the cover.
    config->SetAnimation(listAnimations);
    config->PlayListAnimations(false);
}

void CutSceneController::NextScene() {
    const int index = UserData::currentCutSceneIndex();
    // With five story scenes, index 3 stores 4 and plays the last one, while index 4 finishes the
    // story.
    if (index >= static_cast<int>(sceneConfigs.size()) - 1) {
        OnCutSceneCompleted();
        return;
    }
    UserData::currentCutSceneIndex(index + 1);
    StartCutScene();
}

void CutSceneController::LoadLevelPlay(const std::string& mapName) {
    // Advanced before leaving, so the story resumes after the map: leaving from scene 2 stores 3.
    // If that is past the last scene, StartCutScene finds no config and completes the story.
    UserData::currentCutSceneIndex(UserData::currentCutSceneIndex() + 1);
    LevelManager::specialMapName = mapName;
    SceneManager::Get().LoadScene(SceneType::play);
}

void CutSceneController::OnCutSceneCompleted() {
    UserData::isCutSceneCompleted(true);
    // Clears the map name that LoadLevelPlay or a retry may have left, before the play scene
    // loads.
    LevelManager::specialMapName.clear();
    SceneManager::Get().LoadScene(SceneType::play);
}

void CutSceneController::OnSkipTapped() {
    CutSceneConfig* config = CurrentConfig();
    if (!config || config->isEnding) return;
    // Resolves the steps again, so that EndScene has objects to hide even when the tap comes
    // before the scene was started.
    config->SetAnimation(listAnimations);
    // Read before ending, because EndScene moves the index to the last step and the event would
    // name the wrong one.
    const std::string step = config->CurrentStepName();
    config->ForceEnd();
    AnalyticsEvents::LogEvent("cutscene_" + step + "_skip_btn_interact");
}

void CutSceneController::ShowPopupRetry() {
    if (SceneObject* popup = goPopupRetry.get()) popup->SetActive(true);
}

void CutSceneController::OnRetryTapped() {
    // The callback uses static state alone, so it does not need the controller to be alive. The
    // unmute matches the mute OnStart made after the loss.
    ScreenFade::CoverThen([] {
        if (!isLevelResultWin) StoryMusic::Mute(false);
        LevelManager::specialMapName = kJudgedMap;
        SceneManager::Get().LoadScene(SceneType::play);
        ScreenFade::Reveal();
    });
    AnalyticsEvents::LogEvent("cutscene_5_2_try_again_btn_interact");
}

void CutSceneController::OnAppQuit() {
    // Logged just when the player quits with the retry popup on screen.
    const SceneObject* popup = goPopupRetry.get();
    if (popup && popup->activeInHierarchy()) AnalyticsEvents::LogEvent("drop_cutscene_5_2");
}

}  // namespace ph
