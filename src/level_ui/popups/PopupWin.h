#pragma once

#include <optional>
#include <vector>

#include "foundation/skins/SkinConfigData.h"
#include "foundation/skins/SkinItemData.h"
#include "level_ui/popups/PopupBase.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ph {

class Button;
class FlyCurrency;
class Image;
class PopupGiftReward;
class SceneObject;
class TextLabel;
class UiRect;

// The gift-box bar's segment for the level just won: the milestones it runs
// between, where the player stands, and the skin the milestone gives (empty
// for a coin gift).
struct GiftRewardRecord {
    int previous = 0;
    int next = 0;
    int progress = 0;
    std::optional<SkinItemData> reward;
};

// The win screen. Pays 100 coins (or 100 times the multiplier under the
// swinging arrow after a rewarded ad), fills the gift-box bar, which opens
// the gift popup when it reaches a milestone, and grants the seasonal
// pumpkins. Activated by the level UI on a win; its opening runs once.
class PopupWin : public PopupBase {
  public:
    static constexpr int coinReward = 100;
    static constexpr int startLevelGiftBox = 4;
    static constexpr float kArrowSweepSeconds = 0.68f;
    static constexpr int kFallbackBonusIndex = 3;
    static constexpr int kPumpkinReward = 3;
    static constexpr float kGapSpacing = 40.0f;  // between blocks of the panel

    Handle<SceneObject> goPumpkinReward;
    Handle<Button> buttonAd;
    Handle<Image> imageGiftProgressBar;
    Handle<TextLabel> textGiftPercent;
    Handle<PopupGiftReward> popupGiftReward;
    std::vector<AssetRef<SkinConfigData>> skinConfigDatas;
    Handle<FlyCurrency> normalFlyCurrency;
    Handle<FlyCurrency> multiFlyCurrency;
    Handle<TextLabel> textCoin;
    Handle<TextLabel> textReward;  // the base reward, "+100"
    Handle<UiRect> bonusArrow;
    std::vector<Handle<UiRect>> listCells;
    std::vector<int> multiBonus;
    bool isClaimed = false;

    void OnNextTapped();
    void OnAdTapped();
    GiftRewardRecord GetItemRewardData() const;
    int GetCurrentBonusIndex();
    void StartArrow();
    void UpdateGiftProgress();

    void OnStart() override;

  private:
    void RefreshCoin();
    void CloseGapOf(SceneObject* hidden);
    void ShowPercent(float fill);
    void StopArrow();

    Tween arrowTween_;
};

}  // namespace ph
