/*
 * Decides which screen follows a level and keeps the stored level number in step with that
 * decision. The level reports a certain win through PlayCharacterAnimationWin, which stores the
 * next level number before OnWin opens a popup or a scene; a loss through OnLose, or an OnWin that
 * finds isLose set, puts the number back first. isIncreasedLevelData records whether the number is
 * currently one ahead. The order matters to readers of UserData::level(): featureConfig is picked
 * in OnCreate for the level being played, while HasFinishScene runs after the advance and so looks
 * up the next number.
 */
#include "level_ui/UIManager.h"

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/skins/SkinConfigData.h"
#include "home/home_ui/HomeUIManager.h"
#include "level/characters/TargetVisual.h"
#include "level/state/LevelController.h"
#include "level_ui/popups/PopupRoomTargetUnlock.h"
#include "level_ui/popups/PopupUnlockFeature.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Screen.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "story/CutSceneController.h"
#include "story/FinishSceneController.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(UIManager) {
    type.Field("popupGlow", &UIManager::popupGlow);
    type.Field("goRedNoti", &UIManager::goRedNoti);
    type.Field("gameplayUI", &UIManager::gameplayUI);
    type.Field("finishSceneConfigs", &UIManager::finishSceneConfigs);
    type.Field("textLevel", &UIManager::textLevel);
    type.Field("textCoin", &UIManager::textCoin);
    type.Field("goPopupWin", &UIManager::goPopupWin);
    type.Field("goPopupLose", &UIManager::goPopupLose);
    type.Field("popupRoomTargetUnlock", &UIManager::popupRoomTargetUnlock);
    type.Field("popupUnlockFeature", &UIManager::popupUnlockFeature);
    type.Field("actionEnd", &UIManager::actionEnd);
    type.Operation("OnWin", &UIManager::OnWin);
    type.Operation("OnLose", &UIManager::OnLose);
    type.Operation("PlayCharacterAnimationWin", &UIManager::PlayCharacterAnimationWin);
    type.Operation("PlayCharacterAnimationLose", &UIManager::PlayCharacterAnimationLose);
    type.Operation("IncreaseLevelData", &UIManager::IncreaseLevelData);
    type.Operation("OnNextTapped", &UIManager::OnNextTapped);
    type.Operation("OnReplayTapped", &UIManager::OnReplayTapped);
    type.Operation("OnBackTapped", &UIManager::OnBackTapped);
    type.Operation("ReloadLevel", &UIManager::ReloadLevel);
    type.Operation("SetupPopupResult", &UIManager::SetupPopupResult);
    type.Operation("LogEventTapped", &UIManager::LogEventTapped);
    type.Operation("UpdateUI", &UIManager::UpdateUI);
    type.Operation("CheckShowNoti", &UIManager::CheckShowNoti);
}

namespace {

constexpr int kPinItemType = 3;
constexpr const char* kPinCatalogue = "skinconfig/PinSkinConfigData";
constexpr float kHudSlideSeconds = 5.0f;

LevelController* Level() {
    return LevelController::instance.get();
}

bool IsStoryLevel() {
    LevelController* level = Level();
    return level && level->isStoryLevel;
}

void Activate(const Handle<SceneObject>& popup) {
    if (SceneObject* o = popup.get()) o->SetActive(true);
}

}  // namespace

// --- lifecycle ---

void UIManager::OnCreate() {
    instance.Register(this);
    RegisterAsCurrent();
    SetPinSkin();
    targetVisuals.clear();
    // Copied now, while the stored level is still the one being played. A lookup after a win or a
    // skip would match the next level's entry.
    featureConfig = GetFeatureConfig();
}

void UIManager::OnStart() {
    UpdateUI();
    if (FadeController* fade = FadeController::Instance) fade->FadeOut();
    CheckShowNoti();
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->ShowBanner();
    HomeUIManager::allowShowRate = true;
}

// The labels are a snapshot. IncreaseLevelData does not refresh them, so after winning level 7 the
// text stays "LEVEL 7" although 8 is stored, until this runs again.
void UIManager::UpdateUI() {
    if (TextLabel* label = textLevel.get()) {
        label->SetText("LEVEL " + std::to_string(UserData::level()));
    }
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
}

// Looks the equipped pin up by id and takes the first match. An id of 0, a catalogue that fails to
// load and an id missing from it leave pinSkin untouched; the last two also log a warning.
void UIManager::SetPinSkin() {
    const int pinId = UserData::GetSelectedItem(EnumCharacterSkinType::none, kPinItemType);
    if (pinId == 0) return;
    std::string error;
    auto catalogue = AssetDatabase::Get().Load<SkinConfigData>(kPinCatalogue, &error);
    if (!catalogue) {
        Log::Warning("UIManager: no pin catalogue, pins keep their own look: " + error);
        return;
    }
    for (const SkinItemData& item : catalogue->skinItemDatas) {
        if (item.itemId != pinId) continue;
        pinSkin = item.icon.shared();
        return;
    }
    Log::Warning("UIManager: the equipped pin " + std::to_string(pinId) +
                 " is not in the pin catalogue; pins keep their own look");
}

std::optional<FeaturePopupConfig> UIManager::GetFeatureConfig() const {
    if (!finishSceneConfigs) return std::nullopt;
    const int level = UserData::level();
    for (const FeaturePopupConfig& config : finishSceneConfigs->featurePopupConfigs) {
        if (config.level == level) return config;
    }
    return std::nullopt;
}

void UIManager::CheckShowNoti() {
    SceneObject* dot = goRedNoti.get();
    if (!dot) return;
    // The skin notice comes first but needs its feature unlocked; while that is locked, the room
    // notice still gets its turn. The dot is switched off explicitly when neither notice is set,
    // so this can be called again to refresh it.
    if (UserData::isShowNotiSkin() && UserData::isUnlockedSkinFeature()) {
        dot->SetActive(true);
    } else if (UserData::isShowNotiRoom()) {
        dot->SetActive(UserData::isUnlockedRoomFeature());
    } else {
        dot->SetActive(false);
    }
}

// --- results ---

bool UIManager::IsActive(const Handle<SceneObject>& popup) {
    const SceneObject* o = popup.get();
    return o && o->activeInHierarchy();
}

bool UIManager::IsPopupActive() const {
    if (IsActive(goPopupWin) || IsActive(goPopupLose)) return true;
    const PopupRoomTargetUnlock* room = popupRoomTargetUnlock.get();
    return room && room->object()->activeInHierarchy();
}

bool UIManager::HasRoomTargetPopup() const {
    return popupRoomTargetUnlock.get() != nullptr;
}

void UIManager::SetRoomTargetPiece(const AssetRef<Sprite>& piece) {
    PopupRoomTargetUnlock* popup = popupRoomTargetUnlock.get();
    if (!popup) return;
    if (Image* image = popup->imageTargetPiece.get()) image->sprite = piece;
}

// Has to run before RunRoomTargetPercent: the count starts from the percent set here, targetIndex
// feeds the popup's tutorial check, and actionAd is what RewardPiece calls when the piece has
// landed.
void UIManager::ShowRoomTarget(int targetIndex, int percent, std::shared_ptr<Sprite> picture,
                               std::function<void()> actionAd) {
    PopupRoomTargetUnlock* popup = popupRoomTargetUnlock.get();
    if (!popup) return;
    popup->object()->SetActive(true);
    popup->targetIndex = targetIndex;
    popup->ShowData(percent, std::move(picture));
    popup->actionAd = std::move(actionAd);
}

void UIManager::RunRoomTargetPercent(int percent, bool hideAfter) {
    PopupRoomTargetUnlock* popup = popupRoomTargetUnlock.get();
    if (!popup) return;
    std::function<void()> then;
    if (hideAfter) {
        // The count takes a second, in which the popup may be destroyed, so the callback holds a
        // handle and not the pointer. Outside the tutorial, Hide in turn leads to OnWin.
        Handle<PopupRoomTargetUnlock> target(popup);
        then = [target] {
            if (PopupRoomTargetUnlock* p = target.get()) p->Hide();
        };
    }
    popup->RunPercent(percent, std::move(then));
}

bool UIManager::CheckHasBombed() {
    if (isLose) return true;
    actionEnd.Invoke();
    return false;
}

void UIManager::IncreaseLevelData() {
    // A lost play never moves the player on (a skip on the lose popup does).
    if (isIncreasedLevelData || isLose || IsStoryLevel()) return;
    UserData::level(UserData::level() + 1);
    isIncreasedLevelData = true;
}

// The level advances here, ahead of OnWin. IncreaseLevelData has its own flag, so an earlier
// direct call does not make the play count twice. A story level still gets the cheering and the
// feature unlock, but no advance.
void UIManager::PlayCharacterAnimationWin() {
    if (isCharacterAnimationWinPlayed || isLose) return;
    for (TargetVisual* visual : targetVisuals) {
        if (visual && visual->overrideControl)
            visual->UpdateVisualState(EnumTargetVisualState::win);
    }
    isCharacterAnimationWinPlayed = true;
    IncreaseLevelData();
    if (featureConfig) {
        if (featureConfig->popupType == EnumPopupType::skin) {
            UserData::isUnlockedSkinFeature(true);
        } else {
            UserData::isUnlockedRoomFeature(true);
        }
    }
}

void UIManager::PlayCharacterAnimationLose() {
    LevelController* level = Level();
    if (!level || !level->autoShowPopupLose) return;
    for (TargetVisual* visual : targetVisuals) {
        if (visual) visual->UpdateVisualState(EnumTargetVisualState::lose);
    }
}

// Cases are tried in order: lose popup already showing, level lost, story level, feature popup,
// plain win popup. The loss check has to precede the winning cases, or a late loss would still
// open a win screen.
void UIManager::OnWin() {
    if (IsActive(goPopupLose)) return;
    if (isLose) {
        // Lost after all (a losing piece or a bomb came after the deciding arrival).
        StepBackLevel();
        Activate(goPopupLose);
        return;
    }
    if (IsStoryLevel()) {
        auto toCutScene = [] {
            CutSceneController::isLevelResultWin = true;
            SceneManager::Get().LoadScene(SceneType::cutscene);
        };
        if (FadeController* fade = FadeController::Instance) {
            fade->FadeIn(toCutScene);
        } else {
            toCutScene();
        }
        return;
    }
    // A true result means the feature popup is already open. If the scene lacks that popup, the
    // answer is false and the win popup opens instead.
    if (HasNewFeature()) return;
    Activate(goPopupWin);
}

void UIManager::OnLose() {
    if (IsActive(goPopupWin)) return;
    // Set before the steps below so that a later win call neither cheers nor advances the level.
    // The level is stepped back before the popup is activated because PopupLose logs the stored
    // level when it starts.
    isLose = true;
    StepBackLevel();
    PlayCharacterAnimationLose();
    Activate(goPopupLose);
}

// A loss that follows a win already certain takes the advance back: the lose
// popup stands for the level just played, and its skip moves on by one.
void UIManager::StepBackLevel() {
    // Clearing the flag makes a repeat harmless. A win on level 7 stores 8; the first call returns
    // it to 7, and a later OnWin or OnReplayTapped finds the flag down and subtracts nothing.
    if (!isIncreasedLevelData) return;
    UserData::level(UserData::level() - 1);
    isIncreasedLevelData = false;
}

bool UIManager::HasNewFeature() {
    if (!featureConfig) return false;
    PopupUnlockFeature* popup = popupUnlockFeature.get();
    if (!popup) {
        Log::Error("UIManager: the level has a feature popup configured but the scene has none");
        return false;
    }
    popup->popupType = featureConfig->popupType;
    popup->object()->SetActive(true);
    return true;
}

// --- navigation ---

void UIManager::FadeAndLoad(int sceneIndex) {
    auto load = [sceneIndex] { SceneManager::Get().LoadScene(sceneIndex); };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(load);
    } else {
        load();
    }
}

// More than a question: on a match it hands the animation names over in a static, which outlives
// the scene, and starts the load. Callers must then not load a scene themselves. After a won level
// 7 the stored number is 8, so the entry with level 8 is the one that plays.
bool UIManager::HasFinishScene() {
    if (!finishSceneConfigs) return false;
    const int level = UserData::level();
    for (const FinishSceneConfig& config : finishSceneConfigs->configs) {
        if (config.level != level) continue;
        FinishSceneController::listAnimationNames =
            std::vector<std::string>(config.listAnimationNames);
        FadeAndLoad(SceneType::finishscene);
        return true;
    }
    return false;
}

void UIManager::OnNextTapped() {
    if (HasFinishScene()) return;
    ReloadLevel();
}

void UIManager::ReloadLevel() {
    int current = SceneManager::Get().activeBuildIndex();
    if (current < 0) current = SceneType::play;
    FadeAndLoad(current);
}

void UIManager::OnReplayTapped() {
    // After a win the level is still one ahead and has to come back, so that the replayed level is
    // the one just played. After a loss StepBackLevel has already done so. The event below then
    // carries the replayed level's number.
    if (isIncreasedLevelData) {
        UserData::level(UserData::level() - 1);
        isIncreasedLevelData = false;
    }
    ReloadLevel();
    AnalyticsEvents::LogEvent("play_again_level", "level", std::to_string(UserData::level()));
}

void UIManager::OnBackTapped() {
    FadeAndLoad(SceneType::home);
}

void UIManager::SetupPopupResult() {
    if (SceneObject* hud = gameplayUI.get()) {
        // The target is measured from the current height, so a second call would lift the HUD
        // again. On a screen 1920 high it rises 960.
        const float y = hud->position().y;
        const float rise = static_cast<float>(Screen::height() / 2);
        Tweens::MoveY(hud, y + rise, kHudSlideSeconds).WithEase(Ease::Linear);
    }
    if (!SceneObject::Instantiate("CanvasFadeShadow")) {
        Log::Warning("UIManager: the result shade \"CanvasFadeShadow\" could not be created");
    }
}

void UIManager::LogEventTapped(const std::string& eventName) {
    AnalyticsEvents::LogEvent(eventName, "level", std::to_string(UserData::level()));
}

}  // namespace ph
