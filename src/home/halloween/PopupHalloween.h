#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class TextLabel;

// The pumpkin event's popup on the home screen (its entry shows while the
// event is on). Each time it opens it logs "halloween_screen_view" and shows
// the pumpkin balance.
class PopupHalloween : public Component {
  public:
    Handle<TextLabel> textPumpkin;

    void RefreshView();

    void OnEnable() override;
};

}  // namespace ph
