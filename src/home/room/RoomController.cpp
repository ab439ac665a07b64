#include "home/room/RoomController.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace ph {

PH_REGISTER_COMPONENT(RoomController) {
    type.Field("listElementButtons", &RoomController::listElementButtons);
}

SceneObject* RoomController::GetElementButton(int index) const {
    if (index < 0 || index >= static_cast<int>(listElementButtons.size())) return nullptr;
    Button* button = listElementButtons[static_cast<size_t>(index)].get();
    return button ? button->object() : nullptr;
}

}  // namespace ph
