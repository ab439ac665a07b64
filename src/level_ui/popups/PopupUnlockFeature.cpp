#include "level_ui/popups/PopupUnlockFeature.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupUnlockFeature) {
    type.Field("popupType", &PopupUnlockFeature::popupType);
}

}  // namespace ph
