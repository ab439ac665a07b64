#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class CharacterSkinApplyUI;
class HalloweenItemCell;
class TextLabel;

// The pumpkin event's popup on the home screen (its entry shows while the
// event is on): cells of event skins priced in pumpkins, the balance, and the
// dressed family wearing what was just bought. Each showing logs
// "halloween_screen_view"; each hiding logs "halloween_close_btn_interact"
// and offers an interstitial.
class PopupHalloween : public Component {
  public:
    std::vector<Handle<HalloweenItemCell>> cells;
    Handle<TextLabel> textPumpkin;
    std::vector<Handle<CharacterSkinApplyUI>> characterSkins;

    void RefreshView();
    void BuySuccessCallback();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
