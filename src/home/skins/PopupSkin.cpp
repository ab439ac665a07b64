#include "home/skins/PopupSkin.h"

#include "home/home_ui/HomeUIManager.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupSkin) {
    type.Field("homeUIManager", &PopupSkin::homeUIManager);
    type.Field("textCoin", &PopupSkin::textCoin);
}

void PopupSkin::OnEnable() {
    if (HomeUIManager* home = homeUIManager.get()) home->DoneNotiSkin();
}

}  // namespace ph
