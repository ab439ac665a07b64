#pragma once

#include <functional>
#include <memory>

#include "home/room/RoomTargetProgress.h"
#include "level_ui/popups/PopupBase.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class Image;
class SceneObject;
class Sprite;
class TextLabel;

// The room-target popup: a room element's picture filling up as a collected
// room piece is added, its percentage counting up. A rewarded ad (in the
// tutorial level a free button) adds a second piece, which flies into the
// picture; declining closes the popup, and 0.68 s later the level's win is
// shown. In the tutorial level (element 0 while the stored level is 11) the
// popup never closes by itself: at 100 % its decline button becomes "Check
// Room" and leads home to the opened room. The home screen's room uses the
// same popup only to show an element's progress (ShowData); its buttons are
// bound there to simply close it.
class PopupRoomTargetUnlock : public PopupBase, public RoomTargetProgress {
  public:
    static constexpr int kTutorialLevel = 11;

    Handle<Image> imageElement;
    Handle<Image> imageElementFade;  // the not-yet-completed part; fill 1 - completion
    Handle<Image> imageTargetPiece;  // its parent is the flying fragment
    Handle<TextLabel> textPercent;
    Handle<TextLabel> textButtonNo;
    Handle<Button> buttonNo;
    Handle<SceneObject> transformGlow;
    Handle<SceneObject> goButtonAd;  // may be empty; the free button in the tutorial
    Handle<SceneObject> goButtonFree;
    int currentPercent = 0;
    int targetIndex = 0;  // the room element this popup is about
    // What to do after the fragment animation (set by the room piece).
    std::function<void()> actionAd;

    // Shows `percent` and the element's picture; hides the ad button.
    void ShowData(int percent, std::shared_ptr<Sprite> elementSprite) override;
    // Runs the percentage from currentPercent to `targetPercent` over 1 s,
    // then `onCompleted` (when given).
    void RunPercent(int targetPercent, std::function<void()> onCompleted);
    // The fragment grows, flies into the picture and shrinks away; then actionAd.
    void RewardPiece();
    void OnAdTapped();
    void OnFreeTapped();
    void OnNoTapped();
    // Closes the popup; the level's win is shown 0.68 s later (never in the
    // tutorial level).
    void Hide();
    // The level's win (UIManager::OnWin).
    void CheckWin();
    void SetTargetPieceImage(const AssetRef<Sprite>& spritePiece);

    void OnStart() override;

  private:
    bool IsTutorialRun() const;
    void EnterTutorialMode();
    void ShowPercent(int percent);
    void RotateGlow();
    void OnPercentReached(int targetPercent, bool tutorial);
    void GoToRoom();
};

}  // namespace ph
