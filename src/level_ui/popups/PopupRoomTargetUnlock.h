#pragma once

#include <functional>
#include <memory>

#include "level_ui/popups/PopupBase.h"
#include "platform/scene/Handle.h"

namespace ph {

class Image;
class Sprite;
class TextLabel;

// The room-target popup: shows a room element's completion counting up as a
// collected room piece is added. Opened by the room piece of a room-target
// level; hiding it shows the level's win.
class PopupRoomTargetUnlock : public PopupBase {
  public:
    Handle<Image> imageElement;
    Handle<Image> imageElementFade;  // the not-yet-completed part; fill 1 - completion
    Handle<Image> imageTargetPiece;  // the flying fragment
    Handle<TextLabel> textPercent;
    int currentPercent = 0;
    int targetIndex = 0;  // the room element this popup is about
    // What to do after the fragment animation (set by the room piece).
    std::function<void()> actionAd;

    // Shows `percent` and the element's picture.
    void ShowData(int percent, std::shared_ptr<Sprite> elementSprite);
    // Runs the percentage from currentPercent to `targetPercent` over 1 s,
    // then `onCompleted` (when given).
    void RunPercent(int targetPercent, std::function<void()> onCompleted);
    // Closes the popup; the level's win is shown 0.68 s later.
    void Hide();
    // The level's win (UIManager::OnWin).
    void CheckWin();

  private:
    void ShowPercent(int percent);
};

}  // namespace ph
