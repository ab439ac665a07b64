#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/scene_flow/SceneInstance.h"
#include "level/screen/RoomView.h"
#include "platform/assets/AssetRef.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class AnimationPopup;
class SceneObject;
class Sprite;
class TargetVisual;

// What the level tells the screen drawn over it, and the state the two share.
// The level's rules (pins, pieces, characters, the referee) report a result
// and read the shared flags through this class; the play scene's screen layer
// (UIManager, one folder up) derives from it and registers itself as
// `current` when it is created. So the level never includes its screen.
class LevelScreen : public Component {
  public:
    // The glow drawn behind a flying room piece.
    Handle<AnimationPopup> popupGlow;
    // The room view of a room-target level (set by the level when it builds it).
    Handle<RoomView> roomController;
    // The level's mother and daughter; each adds itself when first enabled.
    std::vector<TargetVisual*> targetVisuals;
    // The level's main target (a container, a campfire), set when it starts.
    Handle<SceneObject> targetCameraTransform;
    // The equipped pin style's sprite; empty with the default pin.
    std::shared_ptr<Sprite> pinSkin;
    bool isLose = false;
    // Fired when a room piece reaches its goal in a level that is not lost.
    CallbackList actionEnd;

    // The screen of the play scene being played, or null (headless tools
    // and fixtures without one). Clears itself when the screen is destroyed.
    static LevelScreen* Current() { return current_.get(); }

    // --- results ---
    virtual void OnWin() = 0;
    virtual void OnLose() = 0;
    virtual void PlayCharacterAnimationWin() = 0;
    virtual void IncreaseLevelData() = 0;
    // The win, lose or room-target popup is showing.
    virtual bool IsPopupActive() const = 0;
    // True when the level is marked lost; otherwise fires actionEnd.
    virtual bool CheckHasBombed() = 0;

    // --- the room-target popup, opened by a collected room piece ---
    virtual bool HasRoomTargetPopup() const = 0;
    // The picture of the piece flying to the room.
    virtual void SetRoomTargetPiece(const AssetRef<Sprite>& piece) = 0;
    // Opens the popup on element `targetIndex` at `percent`, with the
    // element's picture; `actionAd` runs after the fragment animation.
    virtual void ShowRoomTarget(int targetIndex, int percent, std::shared_ptr<Sprite> picture,
                                std::function<void()> actionAd) = 0;
    // Runs the popup's percentage up to `percent`; then closes it when asked.
    virtual void RunRoomTargetPercent(int percent, bool hideAfter) = 0;

  protected:
    // Called by the screen when it is created.
    void RegisterAsCurrent() { current_.Register(this); }

  private:
    static inline SceneInstance<LevelScreen> current_;
};

}  // namespace ph
