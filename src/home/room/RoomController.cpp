#include "home/room/RoomController.h"

#include "foundation/progress/UserData.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "home/home_ui/HomeUIManager.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace ph {

PH_REGISTER_COMPONENT(RoomController) {
    type.Field("homeUIManager", &RoomController::homeUIManager);
    type.Field("goViewController", &RoomController::goViewController);
    type.Field("goHomeUI", &RoomController::goHomeUI);
    type.Field("goCharacters", &RoomController::goCharacters);
    type.Field("listElementButtons", &RoomController::listElementButtons);
    type.Operation("OnElementTapped", &RoomController::OnElementTapped);
    type.Operation("OnBackTapped", &RoomController::OnBackTapped);
    type.Operation("DisplayHomeUI", &RoomController::DisplayHomeUI);
}

void RoomController::OnStart() {
    if (showViewControllerOnStarted) {
        OnElementTapped();
        showViewControllerOnStarted = false;
    }
}

SceneObject* RoomController::GetElementButton(int index) const {
    if (index < 0 || index >= static_cast<int>(listElementButtons.size())) return nullptr;
    Button* button = listElementButtons[static_cast<size_t>(index)].get();
    return button ? button->object() : nullptr;
}

void RoomController::OnElementTapped() {
    SceneObject* panel = goViewController.get();
    if (!panel || panel->activeSelf() || !UserData::isUnlockedRoomFeature()) return;
    DisplayHomeUI(false);
    panel->SetActive(true);
}

void RoomController::OnBackTapped() {
    if (SceneObject* panel = goViewController.get()) panel->SetActive(false);
    DisplayHomeUI(true);
}

void RoomController::DisplayHomeUI(bool isShow) {
    if (SceneObject* ui = goHomeUI.get()) ui->SetActive(isShow);
    if (SceneObject* characters = goCharacters.get()) characters->SetActive(isShow);
    if (isShow) {
        if (SoundManager* sound = SoundManager::instance) sound->PlayMusic(MusicTrack::home);
    } else if (HomeUIManager* home = homeUIManager.get()) {
        home->DoneNotiRoom();
    }
}

}  // namespace ph
