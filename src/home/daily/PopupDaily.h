#pragma once

#include <optional>
#include <vector>

#include "foundation/skins/SkinConfigData.h"
#include "foundation/skins/SkinItemData.h"
#include "home/daily/DailyRewardConfig.h"
#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"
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
// day, no streaks (a missed day just means the next claim takes the next
// number). The claim button claims today's tile (and hides the popup two
// seconds later on a coin day); the x5 button claims it with five times the
// coins after a rewarded ad. The home screen asks it whether a day can be
// claimed today for its badge.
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
    // The coins of every numbered day; without it each tile pays its own
    // authored `coinReward` on every page.
    AssetRef<DailyRewardConfig> rewardTable;

    // The first tile, in slot order, that can be claimed now; null when none.
    DailyButton* GetToDayButton() const;
    // The first item of the lists, in order, given on that 1-based day.
    std::optional<SkinItemData> GetSkinRewardConfig(int day) const;
    void UpdateView();
    void ClaimToDay();
    void ClaimX5();
    // Pays a tile's coins (skin days pay none), flying them from the tile.
    void OnDayReward(DailyButton* dailyButton);
    void ShowPopupReward(const AssetRef<Sprite>& rewardIcon);
    void ShowInterOnHide();
    void OnHide();

    void OnCreate() override;
    void OnEnable() override;

  private:
    void HideAfterCoinClaim(const DailyButton* tile);
    void ShowClaimButtons(bool claimable, bool x5);
};

}  // namespace ph
