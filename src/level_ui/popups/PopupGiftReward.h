#pragma once

#include <optional>

#include "foundation/skins/SkinItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class FlyCurrency;
class Image;
class SceneObject;
class TextLabel;

// The gift box opened by the win screen's bar: a skin item, free the first
// time and behind a rewarded ad afterwards, or, once the gift skins are used
// up, 100 coins. Accepting a skin grants it and dresses the character in it.
class PopupGiftReward : public Component {
  public:
    static constexpr int giftCoinReward = 100;

    Handle<SceneObject> goAdView;
    Handle<SceneObject> goFreeView;
    Handle<SceneObject> goCoinView;
    Handle<Image> imageItem;
    Handle<TextLabel> textCoin;
    Handle<FlyCurrency> flyCurrency;
    std::optional<SkinItemData> skinItemReward;
    bool isClaimed = false;

    // A skin to offer, or nothing for a coin gift.
    void SetData(std::optional<SkinItemData> skinItemData);
    void OnEquipTapped();
    void OnAdTapped();
    void OnNoTapped();
    void OnClaimCoinTapped();
    // Grants the offered skin and makes it the worn item of its slot.
    void EquipItem();

  private:
    void Hide();
};

}  // namespace ph
