#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class HomeUIManager;
class TextLabel;

// The wardrobe popup of the home screen. Each time it opens it clears the
// home screen's skin badge.
class PopupSkin : public Component {
  public:
    Handle<HomeUIManager> homeUIManager;
    Handle<TextLabel> textCoin;

    void OnEnable() override;
};

}  // namespace ph
