/*
 * Instantiates the room canvas, gives it the main camera and returns the RoomView on its first
 * child. A null result can mean that no canvas was made (logged as an error) or that it has no
 * controller (logged as a warning).
 */
#include "level/state/LevelRoomView.h"

#include "foundation/camera/CameraMainRef.h"
#include "level/screen/RoomView.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ph {

RoomView* LevelRoomView::Build() {
    SceneObject* room = SceneObject::Instantiate("CanvasRoom");
    if (!room) {
        Log::Error("LevelController: the room view \"CanvasRoom\" could not be created");
        return nullptr;
    }
    if (Canvas* canvas = room->GetComponent<Canvas>()) {
        canvas->SetCamera(CameraMainRef::mainCamera.get());
    }
    SceneObject* first = room->childCount() > 0 ? room->GetChild(0) : nullptr;
    RoomView* controller = first ? first->GetComponent<RoomView>() : nullptr;
    // The canvas stays in the scene in this case, so a null return does not mean that nothing was
    // created.
    if (!controller) {
        Log::Warning("LevelController: \"CanvasRoom\" has no room controller on its first child");
    }
    return controller;
}

}  // namespace ph
