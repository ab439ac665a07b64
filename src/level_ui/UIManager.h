#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/scene_flow/SceneInstance.h"
#include "level/screen/LevelScreen.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Handle.h"
#include "story/FinishSceneConfigs.h"

namespace ph {

class PopupRoomTargetUnlock;
class PopupUnlockFeature;
class SceneObject;
class Sprite;
class TextLabel;

// The play scene's screen layer: shows the level number, turns a win or a
// loss into the screen that follows (lose popup, win popup, feature-unlock
// popup, the story's cut scene), advances the persisted level the moment a
// win is certain (once per play, never for a story level), switches the
// characters to their win or lose look and carries the navigation of the
// result screens (next, replay, back home). One per play scene.
class UIManager : public LevelScreen {
  public:
    Handle<SceneObject> goRedNoti;
    Handle<SceneObject> gameplayUI;
    AssetRef<FinishSceneConfigs> finishSceneConfigs;
    Handle<TextLabel> textLevel;
    Handle<TextLabel> textCoin;  // the coin counter the level's coins fly to
    Handle<SceneObject> goPopupWin;
    Handle<SceneObject> goPopupLose;
    Handle<PopupRoomTargetUnlock> popupRoomTargetUnlock;
    Handle<PopupUnlockFeature> popupUnlockFeature;
    // popupGlow, roomController, targetVisuals, targetCameraTransform,
    // pinSkin, isLose and actionEnd are shared with the level (LevelScreen).
    bool isCharacterAnimationWinPlayed = false;
    bool isIncreasedLevelData = false;

    static inline SceneInstance<UIManager> instance;

    // The feature popup configured for the level being played, if any.
    std::optional<FeaturePopupConfig> featureConfig;

    // --- results (called by the level) ---
    void OnWin() override;
    void OnLose() override;
    // Once per play, unless the level is lost: the characters cheer, the
    // level advances, a configured feature is marked unlocked.
    void PlayCharacterAnimationWin() override;
    void PlayCharacterAnimationLose();
    // Advances the persisted level once per play; never for a story level,
    // never once the level is lost (a loss after the advance steps it back).
    void IncreaseLevelData() override;
    // The win, lose or room-target popup is showing.
    bool IsPopupActive() const override;
    // True when the level is marked lost; otherwise fires actionEnd.
    bool CheckHasBombed() override;

    // --- the room-target popup (LevelScreen) ---
    bool HasRoomTargetPopup() const override;
    void SetRoomTargetPiece(const AssetRef<Sprite>& piece) override;
    void ShowRoomTarget(int targetIndex, int percent, std::shared_ptr<Sprite> picture,
                        std::function<void()> actionAd) override;
    void RunRoomTargetPercent(int percent, bool hideAfter) override;

    // --- navigation (popups and scene buttons) ---
    void OnNextTapped();
    void OnReplayTapped();
    void OnBackTapped();
    void ReloadLevel();
    bool HasFinishScene();
    bool HasNewFeature();
    void SetupPopupResult();
    void LogEventTapped(const std::string& eventName);

    void UpdateUI();
    void SetPinSkin();
    std::optional<FeaturePopupConfig> GetFeatureConfig() const;
    void CheckShowNoti();

    void OnCreate() override;
    void OnStart() override;

  private:
    static bool IsActive(const Handle<SceneObject>& popup);
    void FadeAndLoad(int sceneIndex);
    void StepBackLevel();
};

}  // namespace ph
