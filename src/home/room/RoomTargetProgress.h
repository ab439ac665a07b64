#pragma once

#include <memory>

namespace ph {

class SceneObject;
class Sprite;

// The room-target popup as the room sees it: the decoration panel opens it to
// show how far a locked element has come. The level screens' popup
// (PopupRoomTargetUnlock, one folder up) is the implementation; the room
// finds it among the components of the popup object it is given.
class RoomTargetProgress {
  public:
    virtual ~RoomTargetProgress() = default;
    // Shows `percent` and the element's picture.
    virtual void ShowData(int percent, std::shared_ptr<Sprite> elementSprite) = 0;
};

}  // namespace ph
