#pragma once

namespace ph {

class RoomView;

// The room drawn over a room-target level: the "CanvasRoom" canvas, created at
// the top of the scene and drawn with the main camera. It is built while the
// level object is created, so its room controller has stored the default room
// record (when there was none) before the level's room piece reads it.
class LevelRoomView {
  public:
    LevelRoomView() = delete;

    // Creates the room view and returns its controller (on the canvas's first
    // child); null, with the reason logged, when there is none.
    static RoomView* Build();
};

}  // namespace ph
