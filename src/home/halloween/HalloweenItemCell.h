#pragma once

#include "foundation/skins/SkinItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class PopupHalloween;
class SceneObject;
class TextLabel;

// One event skin of the pumpkin popup, priced in pumpkins: the buy button
// while the balance covers the price, the lock while it does not, the done
// mark once owned. A bought skin is owned and worn at once.
class HalloweenItemCell : public Component {
  public:
    SkinItemData skinItemData;
    Handle<PopupHalloween> popupHalloween;
    Handle<TextLabel> textPrice;
    Handle<TextLabel> textBuy;
    Handle<SceneObject> goLock;
    Handle<SceneObject> goBuyButton;
    Handle<SceneObject> goDone;

    void UpdateView(int currentPumpkin);
    // Bound to the cell's buy button.
    void OnBuyTapped();
};

}  // namespace ph
