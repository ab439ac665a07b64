#pragma once

#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "level/screen/RoomView.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class HomeUIManager;
class SceneObject;

// The room view. In a room-target level a copy of it ("CanvasRoom") is drawn
// over the level, and the collected room piece flies to the button of its
// element. On the home screen it opens the decoration panel (once the room
// feature is unlocked), hiding the home screen's own interface meanwhile.
class RoomController : public RoomView {
  public:
    Handle<HomeUIManager> homeUIManager;   // none in the play scene's copy
    Handle<SceneObject> goViewController;  // the decoration panel
    Handle<SceneObject> goHomeUI;
    Handle<SceneObject> goCharacters;
    std::vector<Handle<Button>> listElementButtons;

    // Set before loading home: open the panel when the room starts, once.
    static inline bool& showViewControllerOnStarted = SceneHandoff::showViewControllerOnStarted;

    // The scene object of element button `index`; null when there is none.
    SceneObject* GetElementButton(int index) const override;
    // Opens the panel, only while it is closed and the room feature is unlocked.
    void OnElementTapped();
    // Closes the panel and shows the home interface again.
    void OnBackTapped();
    // Shows or hides the home interface and characters; showing plays the
    // home music, hiding clears the room badge.
    void DisplayHomeUI(bool isShow);

    void OnStart() override;
};

}  // namespace ph
