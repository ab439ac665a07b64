#pragma once

#include <optional>
#include <vector>

#include "home/skins/SkinConfigData.h"
#include "home/skins/SkinItemData.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class DailyButton;
class FlyCurrency;
class Image;
class SceneObject;
class TextLabel;

// The daily check-in popup: seven day tiles per page, one claim per calendar
// day. The home screen asks it whether a day can be claimed today for its
// badge.
class PopupDaily : public Component {
  public:
    Handle<TextLabel> textCoin;
    Handle<FlyCurrency> flyCurrency;
    Handle<SceneObject> goNotiDaily;
    Handle<SceneObject> goPopupNewSkin;
    Handle<Image> imageSkinReward;
    Handle<Button> buttonClaim;
    Handle<Button> buttonClaimX5;
    Handle<TextLabel> textButtonClose;
    std::vector<Handle<DailyButton>> dailyButtons;
    std::vector<AssetRef<SkinConfigData>> skinConfigDatas;

    // The first tile, in slot order, that can be claimed now; null when none.
    DailyButton* GetToDayButton() const;
    // The first item of the lists, in order, given on that 1-based day.
    std::optional<SkinItemData> GetSkinRewardConfig(int day) const;
};

}  // namespace ph
