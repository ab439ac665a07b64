#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "story/FinishSceneConfigs.h"

namespace ph {

class AnimationPopup;
class PopupRoomTargetUnlock;
class PopupUnlockFeature;
class RoomController;
class SceneObject;
class Sprite;
class TargetVisual;
class TextLabel;

// The play scene's screen layer: shows the level number, turns a win or a
// loss into the screen that follows (lose popup, win popup, feature-unlock
// popup, the story's cut scene), advances the persisted level the moment a
// win is certain (once per play, never for a story level), switches the
// characters to their win or lose look and carries the navigation of the
// result screens (next, replay, back home). One per play scene.
class UIManager : public Component {
  public:
    Handle<AnimationPopup> popupGlow;
    Handle<SceneObject> goRedNoti;
    Handle<SceneObject> gameplayUI;
    AssetRef<FinishSceneConfigs> finishSceneConfigs;
    Handle<TextLabel> textLevel;
    Handle<SceneObject> goPopupWin;
    Handle<SceneObject> goPopupLose;
    Handle<PopupRoomTargetUnlock> popupRoomTargetUnlock;
    Handle<PopupUnlockFeature> popupUnlockFeature;
    // The room view of a room-target level (set by the level when it builds it).
    Handle<RoomController> roomController;
    // The level's mother and daughter; each adds itself when first enabled.
    std::vector<TargetVisual*> targetVisuals;
    // The level's main target (a container, a campfire), set when it starts.
    Handle<SceneObject> targetCameraTransform;
    // The equipped pin style's sprite; empty with the default pin.
    std::shared_ptr<Sprite> pinSkin;
    bool isLose = false;
    bool isCharacterAnimationWinPlayed = false;
    bool isIncreasedLevelData = false;

    static inline Handle<UIManager> instance;

    // Fired when a room piece reaches its goal in a level that is not lost.
    CallbackList actionEnd;
    // The feature popup configured for the level being played, if any.
    std::optional<FeaturePopupConfig> featureConfig;

    // --- results (called by the level) ---
    void OnWin();
    void OnLose();
    // Once per play, unless the level is lost: the characters cheer, the
    // level advances, a configured feature is marked unlocked.
    void PlayCharacterAnimationWin();
    void PlayCharacterAnimationLose();
    // Advances the persisted level once per play; never for a story level,
    // never once the level is lost (a loss after the advance steps it back).
    void IncreaseLevelData();
    // The win, lose or room-target popup is showing.
    bool IsPopupActive() const;
    // True when the level is marked lost; otherwise fires actionEnd.
    bool CheckHasBombed();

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
