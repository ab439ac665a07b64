#pragma once

#include <functional>
#include <optional>

#include "foundation/skins/SkinItemData.h"
#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class Image;
class PopupSkin;
class SceneObject;
class TextLabel;

// One item button of the skin popup's grid. It shows the item's icon and,
// unless the item is owned, one of three views: the buy view (price in coins,
// or in pumpkins while the event is on), the lock view ("Level N", "Day N",
// "Gift box", "Event") or the rewarded-ad view of a reached gift-box item.
// Tapping an owned item wears it.
class ButtonSkin : public Component {
  public:
    AssetRef<Sprite> spriteCoin;
    AssetRef<Sprite> spritePumpkin;
    Handle<Image> imageIcon;
    Handle<Image> imagePriceCurrency;
    Handle<SceneObject> goSelected;
    Handle<SceneObject> goBuyView;
    Handle<SceneObject> goLockView;
    Handle<SceneObject> goAdView;
    Handle<SceneObject> goLockEvent;
    Handle<Button> buttonBuy;
    Handle<TextLabel> textPrice;
    Handle<TextLabel> textLockInfo;
    SkinItemData skinItemData;
    Handle<PopupSkin> popupSkin;
    std::function<void()> actionOnSelected;

    void SetData(PopupSkin* _popupSkin, const SkinItemData& _itemData,
                 std::function<void()> actionSelected);
    // No icon hides the button (a grid slot beyond the list).
    void UpdateView(const AssetRef<Sprite>* icon);
    void UpdateLockState();
    void UpdateButtonBuyState(int coin);
    void SetSelected(int selectedIndex);
    void OnClick();
    void OnBuyTapped();
    void OnAdTapped();

    void OnCreate() override;

  private:
    void ShowViews(bool buy, bool lock, bool ad);
    void ShowLock(const std::string& text);
};

}  // namespace ph
