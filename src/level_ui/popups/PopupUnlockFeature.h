#pragma once

#include "platform/scene/Component.h"
#include "story/EnumPopupType.h"

namespace ph {

// The feature-unlock popup shown instead of the win popup at the levels that
// introduce the room or the skins. The level UI sets popupType just before
// it activates the popup.
class PopupUnlockFeature : public Component {
  public:
    EnumPopupType popupType = EnumPopupType::room;
};

}  // namespace ph
