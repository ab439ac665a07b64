#include "home/halloween/PopupHalloween.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupHalloween) {
    type.Field("textPumpkin", &PopupHalloween::textPumpkin);
    type.Operation("RefreshView", &PopupHalloween::RefreshView);
}

void PopupHalloween::OnEnable() {
    AnalyticsEvents::LogEvent("halloween_screen_view");
    RefreshView();
}

void PopupHalloween::RefreshView() {
    if (TextLabel* label = textPumpkin.get()) {
        label->SetText("Pumpkins: " + std::to_string(UserData::pumbkin()));
    }
}

}  // namespace ph
