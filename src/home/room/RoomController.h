#pragma once

#include <vector>

#include "foundation/room_data/RoomDecorData.h"
#include "foundation/room_data/TargetConfigSO.h"
#include "foundation/scene_flow/SceneHandoff.h"
#include "level/screen/RoomView.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class HomeUIManager;
class Image;
class RoomUnlockButton;
class RoomUpgradeButton;
class SceneObject;
class TextLabel;

// The room view: every element of the family's room drawn at its level, and
// the decoration panel with one unlock or upgrade button per element. On the
// home screen, tapping the room opens the panel (once the room feature is
// unlocked), hiding the home screen's own interface meanwhile; an unlocked
// element is upgraded with coins, a locked one shows its collection progress
// in the room-target popup. It also runs the room stages of the tutorial.
//
// In a room-target level a copy of it ("CanvasRoom") is drawn behind the
// level and the collected room piece flies to the button of its element;
// that copy is only a picture: it catches no taps (the pins under it must),
// opens no panel and runs no tutorial.
class RoomController : public RoomView {
  public:
    Handle<HomeUIManager> homeUIManager;  // none in the play scene's copy
    Handle<TextLabel> textCoin;           // the balance in the panel
    // The object carrying the room-target popup (its RoomTargetProgress).
    Handle<SceneObject> popupRoomTargetUnlock;
    AssetRef<TargetConfigSO> targetConfigSO;
    // The live progress; authored as the record a fresh install starts with.
    RoomDecorData roomDecorData;
    Handle<SceneObject> goViewController;  // the decoration panel
    Handle<SceneObject> goHomeUI;
    Handle<SceneObject> goCharacters;
    std::vector<Handle<Image>> listElementImages;
    std::vector<Handle<Button>> listElementButtons;
    std::vector<Handle<RoomUnlockButton>> roomUnlockButtons;
    std::vector<Handle<RoomUpgradeButton>> roomUpgradeButtons;
    // Coin price of an upgrade, by the element's current level.
    std::vector<int> configUpgradePrices;

    // Set before loading home: open the panel when the room starts, once.
    static inline bool& showViewControllerOnStarted = SceneHandoff::showViewControllerOnStarted;
    // An upgrade's fade is playing; further upgrades are ignored.
    bool isUpgrading = false;

    // The scene object of element button `index`; null when there is none.
    SceneObject* GetElementButton(int index) const override;
    // Opens the panel, only while it is closed and the room feature is unlocked.
    void OnElementTapped();
    // Closes the panel and shows the home interface again.
    void OnBackTapped();
    // LoadData, then every element's picture.
    void Refresh();
    // Every element's button and price from the current balance; plays the
    // room music.
    void ShowViewController();
    // Every element's picture at its level.
    void UpdateElementItem();
    void UpdateElementView(int index, int currentCoin);
    // A locked element: its progress in the room-target popup.
    void OnClickButtonUnlock(int index);
    // An unlocked element: one level up for its price, when the balance
    // allows and no upgrade is playing.
    void OnClickButtonUpgrade(int index);
    // The room stages of the tutorial, at the room's start.
    void StartCheckRoomTutorial();
    // Shows or hides the home interface and characters; showing plays the
    // home music, hiding clears the room badge.
    void DisplayHomeUI(bool isShow);
    // A fresh install stores the authored record.
    void CheckDefaultData();
    void Setup();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

  private:
    bool IsHomeScene() const;
    // The record has an entry per element (a stored record from before an
    // element was added reads 0 for it).
    void FitRecordToCatalogue();
    // The buttons and prices, without the music.
    void UpdateAllElementViews();
    int ElementCount() const;
    int CountOf(int index) const;
    int LevelOf(int index) const;
    Image* ElementButtonImage(int index) const;
    std::string ElementButtonName(int index) const;
    static void CheckTutorialLater(RoomController* room, float seconds);
    static void CompleteTutorialStep(int step);
};

}  // namespace ph
