/*
 * Shows the win reward, swings the bonus arrow and runs the gift bar as the popup starts, then
 * pays coins once through one of two buttons. OnNextTapped pays the base reward; OnAdTapped pays
 * from the ad's callback, multiplied by the cell the arrow points at. Both share isClaimed, which
 * is set before any coins are added. In either path the stored balance changes first, the flying
 * coins follow, and UIManager moves on when they have landed.
 */
#include "level_ui/popups/PopupWin.h"

#include <algorithm>
#include <string>

#include "foundation/currency/FlyCurrency.h"
#include "foundation/progress/UserData.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "level_ui/popups/PopupGiftReward.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/HalloweenEvent.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupWin) {
    type.Inherits<PopupBase>();
    type.Field("goPumpkinReward", &PopupWin::goPumpkinReward);
    type.Field("buttonAd", &PopupWin::buttonAd);
    type.Field("imageGiftProgressBar", &PopupWin::imageGiftProgressBar);
    type.Field("textGiftPercent", &PopupWin::textGiftPercent);
    type.Field("popupGiftReward", &PopupWin::popupGiftReward);
    type.Field("skinConfigDatas", &PopupWin::skinConfigDatas);
    type.Field("normalFlyCurrency", &PopupWin::normalFlyCurrency);
    type.Field("multiFlyCurrency", &PopupWin::multiFlyCurrency);
    type.Field("textCoin", &PopupWin::textCoin);
    type.Field("textReward", &PopupWin::textReward);
    type.Field("bonusArrow", &PopupWin::bonusArrow);
    type.Field("listCells", &PopupWin::listCells);
    type.Field("multiBonus", &PopupWin::multiBonus);
    type.Field("isClaimed", &PopupWin::isClaimed);
    type.Operation("OnNextTapped", &PopupWin::OnNextTapped);
    type.Operation("OnAdTapped", &PopupWin::OnAdTapped);
}

namespace {

constexpr float kGiftFillDelay = 1.0f;
constexpr float kGiftFillSeconds = 1.0f;

int SecondsSinceLevelStart() {
    const LevelController* level = LevelController::instance.get();
    if (!level) return 0;
    return static_cast<int>(Time::time() - level->startLevelTime);
}

}  // namespace

void PopupWin::OnStart() {
    if (UIManager* ui = UIManager::instance.get()) ui->SetupPopupResult();
    RefreshCoin();
    if (TextLabel* label = textReward.get()) label->SetText("+" + std::to_string(coinReward));
    StartArrow();

    const int level = UserData::level();
    SceneObject* barBlock = nullptr;
    if (Image* bar = imageGiftProgressBar.get()) barBlock = bar->object()->parent();
    // With startLevelGiftBox at 4, levels up to 4 hide the bar's whole block and level 5 is the
    // first to show it.
    if (level < startLevelGiftBox + 1) {
        if (barBlock) {
            barBlock->SetActive(false);
            CloseGapOf(barBlock);
        }
    } else {
        if (barBlock) barBlock->SetActive(true);
        UpdateGiftProgress();
    }

    if (HalloweenEvent::IsEnabled()) {
        if (SceneObject* badge = goPumpkinReward.get()) badge->SetActive(true);
        // Granted on opening, not on claiming, so the pumpkins do not depend on which button is
        // tapped.
        UserData::pumbkin(UserData::pumbkin() + kPumpkinReward);
    } else if (SceneObject* badge = goPumpkinReward.get()) {
        badge->SetActive(false);
    }

    AnalyticsEvents::LogEvent("win_level", "level", std::to_string(level));
    AnalyticsEvents::LogLevelPlayTime(level, SecondsSinceLevelStart());
}

// The panel closes up over a hidden block: what lies above it comes down and
// what lies below it goes up by half the block's room each, and the panel is
// that much shorter, so the popup stays centred without a hole.
void PopupWin::CloseGapOf(SceneObject* hidden) {
    SceneObject* content = hidden->parent();
    UiRect* block = hidden->GetComponent<UiRect>();
    UiRect* panel = content ? content->GetComponent<UiRect>() : nullptr;
    if (!block || !panel) return;
    const float y = block->AnchoredPosition().y;
    // The room is the block's height plus one spacing: a block 200 high gives 240, so a sibling at
    // 120 above it drops by 120, one below rises by 120, and the panel loses 240.
    const float room = block->size.y + kGapSpacing;
    for (const auto& child : content->children()) {
        UiRect* rect = child->GetComponent<UiRect>();
        // Skips the hidden block, children without a rect and those whose two anchors differ; the
        // shift is meant for children pinned to one point.
        if (child.get() == hidden || !rect || !(rect->anchorMin == rect->anchorMax)) continue;
        const float at = rect->AnchoredPosition().y;
        rect->SetAnchoredY(at > y ? at - room * 0.5f : at + room * 0.5f);
    }
    panel->size.y -= room;
}

void PopupWin::RefreshCoin() {
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
}

void PopupWin::StartArrow() {
    UiRect* arrow = bonusArrow.get();
    if (!arrow) return;
    // The arrow's placed x sets the swing: from -300 it runs to 300 in 0.68 s and back, without
    // end. An arrow placed at 0 would stand still.
    const float x = arrow->AnchoredPosition().x;
    arrowTween_ = Tweens::FloatValue(
                      arrow, [arrow] { return arrow->AnchoredPosition().x; },
                      [arrow](float v) { arrow->SetAnchoredX(v); }, -x, kArrowSweepSeconds)
                      .WithEase(Ease::Linear)
                      .WithLoops(Tween::kForever, LoopMode::Yoyo);
}

void PopupWin::StopArrow() {
    arrowTween_.Kill();
}

// Finds the segment of the gift bar the player is in. Gift-box skins from all catalogues become
// milestones in rising order, and the first one not yet passed ends the segment. With milestones 7
// and 12 and progress 9, the result runs from 7 to 12 and carries the second skin.
GiftRewardRecord PopupWin::GetItemRewardData() const {
    std::vector<SkinItemData> gifts;
    for (const AssetRef<SkinConfigData>& catalogue : skinConfigDatas) {
        if (!catalogue) continue;
        for (const SkinItemData& item : catalogue->skinItemDatas) {
            if (item.unlockType == EnumSkinUnlockType::giftbox) gifts.push_back(item);
        }
    }
    // Stable, so skins with an equal milestone keep their catalogue order and the earlier one is
    // the reward.
    std::stable_sort(gifts.begin(), gifts.end(), [](const SkinItemData& a, const SkinItemData& b) {
        return a.unlockConditionValue < b.unlockConditionValue;
    });

    GiftRewardRecord record;
    record.progress = UserData::level() - 1;
    for (size_t i = 0; i < gifts.size(); ++i) {
        // A milestone equal to the progress is kept, not skipped: that is the level at which its
        // bar becomes full.
        if (gifts[i].unlockConditionValue < record.progress) continue;
        record.previous = i == 0 ? startLevelGiftBox : gifts[i - 1].unlockConditionValue;
        record.next = gifts[i].unlockConditionValue;
        record.reward = gifts[i];
        return record;
    }
    // Past the last gift skin: a coin gift every 10 levels.
    const int last = gifts.empty() ? startLevelGiftBox : gifts.back().unlockConditionValue;
    // From here progress counts levels past the last milestone, so all three fields share that
    // scale. With the last at 12, progress 22 gives d = 10 and the full segment 0 to 10; progress
    // 23 gives d = 11 and starts 10 to 20. The floor of 1 matters without gift skins, where level
    // 5 would give 0.
    const int d = std::max(1, record.progress - last);
    record.previous = ((d - 1) / 10) * 10;
    record.next = record.previous + 10;
    record.progress = d;
    return record;
}

void PopupWin::ShowPercent(float fill) {
    TextLabel* label = textGiftPercent.get();
    if (!label) return;
    const float clamped = std::clamp(fill, 0.0f, 1.0f);
    // Cut, not rounded, so 99.9 % still reads 99% and 100% appears at a full bar alone.
    label->SetText(std::to_string(static_cast<int>(clamped * 100.0f)) + "%");
}

void PopupWin::UpdateGiftProgress() {
    const GiftRewardRecord record = GetItemRewardData();
    Image* bar = imageGiftProgressBar.get();
    if (!bar) return;
    const float span = static_cast<float>(record.next - record.previous);
    // The bar starts where the previous level left it and gains one level's share: in the segment
    // 7 to 12 with progress 9 it goes from 0.2 to 0.4.
    const float before = static_cast<float>(record.progress - record.previous - 1) / span;
    const float target = static_cast<float>(record.progress - record.previous) / span;
    bar->SetFillAmount(before);
    ShowPercent(bar->fillAmount);
    if (target >= 1.0f) {
        // Holds back the ad while the bar runs to a milestone, so the ad cannot start before the
        // gift popup opens; the tween's completion enables the button again.
        if (Button* ad = buttonAd.get()) ad->SetInteractable(false);
    }
    std::optional<SkinItemData> reward = record.reward;
    Tweens::FloatValue(
        bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, target,
        kGiftFillSeconds)
        .WithEase(Ease::Linear)
        .WithDelay(kGiftFillDelay)
        .WhenStepped([this, bar] { ShowPercent(bar->fillAmount); })
        .WhenCompleted([this, bar, reward] {
            // An exact comparison works because at a milestone the target is a number divided by
            // itself, which is exactly 1.
            if (bar->fillAmount == 1.0f) {
                if (PopupGiftReward* gift = popupGiftReward.get()) {
                    // The reward is handed over before activation, so it is in place when the gift
                    // popup starts; an empty one stands for coins.
                    gift->SetData(reward);
                    gift->object()->SetActive(true);
                } else {
                    Log::Error("PopupWin: the gift bar filled but the scene has no gift popup");
                }
            }
            if (Button* ad = buttonAd.get()) ad->SetInteractable(true);
        });
}

// Compares the arrow's x directly with each cell's, so arrow and cells need a common origin. A
// cell at 100 that is 80 wide covers 60 to 140, edges included, and on a shared edge the earlier
// cell wins. A missing arrow or a gap between cells gives the fallback index.
int PopupWin::GetCurrentBonusIndex() {
    UiRect* arrow = bonusArrow.get();
    if (!arrow) return kFallbackBonusIndex;
    const float x = arrow->AnchoredPosition().x;
    for (size_t i = 0; i < listCells.size(); ++i) {
        UiRect* cell = listCells[i].get();
        if (!cell) continue;
        const float centre = cell->AnchoredPosition().x;
        const float half = cell->size.x / 2.0f;
        if (x >= centre - half && x <= centre + half) return static_cast<int>(i);
    }
    return kFallbackBonusIndex;
}

void PopupWin::OnNextTapped() {
    if (isClaimed) return;
    StopArrow();
    isClaimed = true;
    // The old balance is kept for the label to count up from; the stored one is already final
    // before the animation.
    const int before = UserData::coin();
    UserData::coin(before + coinReward);
    if (FlyCurrency* fly = normalFlyCurrency.get()) {
        fly->CountUp(textCoin.get(), before, UserData::coin());
    }
    auto landed = [this] {
        RefreshCoin();
        if (UIManager* ui = UIManager::instance.get()) ui->OnNextTapped();
        if (VelmoBridge* bridge = VelmoBridge::instance()) {
            bridge->ShowInterstitial("popup_win", std::function<void()>{}, true);
        }
    };
    if (FlyCurrency* fly = normalFlyCurrency.get()) {
        fly->Show(landed);
    } else {
        // Without a fly effect the follow-up runs at once, so the player still gets to the next
        // level.
        landed();
    }
    AnalyticsEvents::LogEvent("popup_win_continue_btn_interact");
}

void PopupWin::OnAdTapped() {
    if (isClaimed) return;
    VelmoBridge* bridge = VelmoBridge::instance();
    if (!bridge) {
        Log::Warning("PopupWin: no ad service; the multiplied reward is unavailable");
        return;
    }
    // The arrow stops when an ad is ready, since its position is read after the ad to choose the
    // multiplier; with none ready it keeps swinging.
    if (bridge->IsRewardReady()) StopArrow();
    // The reward arrives later, so the callback holds a handle and checks it instead of relying on
    // this.
    Handle<PopupWin> self = this;
    bridge->ShowRewarded("popup_win_get_ad", [self] {
        PopupWin* popup = self.get();
        // Checked again because Next may have been tapped since the ad was requested; without it
        // both rewards could be paid.
        if (!popup || popup->isClaimed) return;
        popup->isClaimed = true;
        const int index = popup->GetCurrentBonusIndex();
        // Stays 1 if the cell has no entry in multiBonus, so the player gets the plain 100; an
        // entry of 3 pays 300.
        int multiplier = 1;
        if (index >= 0 && index < static_cast<int>(popup->multiBonus.size())) {
            multiplier = popup->multiBonus[static_cast<size_t>(index)];
        } else {
            Log::Error("PopupWin: no multiplier for cell " + std::to_string(index) +
                       "; the plain reward is paid");
        }
        const int before = UserData::coin();
        UserData::coin(before + multiplier * coinReward);
        if (FlyCurrency* fly = popup->multiFlyCurrency.get()) {
            fly->CountUp(popup->textCoin.get(), before, UserData::coin());
        }
        auto landed = [self] {
            PopupWin* p = self.get();
            if (p) p->RefreshCoin();
            // Runs even if the popup is gone by now, so the move to the next level does not depend
            // on it.
            if (UIManager* ui = UIManager::instance.get()) ui->OnNextTapped();
        };
        if (FlyCurrency* fly = popup->multiFlyCurrency.get()) {
            fly->Show(landed);
        } else {
            landed();
        }
    });
    AnalyticsEvents::LogEvent("popup_win_bonus_reward_btn_interact");
}

}  // namespace ph
