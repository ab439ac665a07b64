/*
 * Draws a decoratable room from a saved progress record and runs the coin-paid upgrades of its
 * elements. The record, roomDecorData, is loaded, padded to the length of the element list in
 * targetConfigSO, and then read through LevelOf and CountOf, so loading and padding come before
 * drawing or upgrading. The panel's buttons receive callbacks that carry an element index and lead
 * back to OnClickButtonUnlock or OnClickButtonUpgrade; an upgrade saves the record first and
 * redraws from it afterwards. Outside the home scene the pictures are still drawn, but their tap
 * catching is switched off and the panel and tutorial are skipped.
 */
#include "home/room/RoomController.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/room/RoomTargetProgress.h"
#include "home/room/RoomUnlockButton.h"
#include "home/room/RoomUpgradeButton.h"
#include "home/tutorial/TutorialManager.h"
#include "level/nodes/FxFactory.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(RoomController) {
    type.Field("homeUIManager", &RoomController::homeUIManager);
    type.Field("textCoin", &RoomController::textCoin);
    type.Field("popupRoomTargetUnlock", &RoomController::popupRoomTargetUnlock);
    type.Field("targetConfigSO", &RoomController::targetConfigSO);
    type.Field("roomDecorData", &RoomController::roomDecorData);
    type.Field("goViewController", &RoomController::goViewController);
    type.Field("goHomeUI", &RoomController::goHomeUI);
    type.Field("goCharacters", &RoomController::goCharacters);
    type.Field("listElementImages", &RoomController::listElementImages);
    type.Field("listElementButtons", &RoomController::listElementButtons);
    type.Field("roomUnlockButtons", &RoomController::roomUnlockButtons);
    type.Field("roomUpgradeButtons", &RoomController::roomUpgradeButtons);
    type.Field("configUpgradePrices", &RoomController::configUpgradePrices);
    type.Operation("OnElementTapped", &RoomController::OnElementTapped);
    type.Operation("OnBackTapped", &RoomController::OnBackTapped);
    type.Operation("Refresh", &RoomController::Refresh);
    type.Operation("ShowViewController", &RoomController::ShowViewController);
    type.Operation("UpdateElementItem", &RoomController::UpdateElementItem);
    type.Operation("OnClickButtonUnlock", &RoomController::OnClickButtonUnlock);
    type.Operation("OnClickButtonUpgrade", &RoomController::OnClickButtonUpgrade);
    type.Operation("StartCheckRoomTutorial", &RoomController::StartCheckRoomTutorial);
    type.Operation("DisplayHomeUI", &RoomController::DisplayHomeUI);
}

namespace {

// Length of one half of the upgrade fade. The image dims and then returns, so an animated upgrade
// holds isUpgrading for about 0.8 seconds.
constexpr float kUpgradeFadeSeconds = 0.4f;
constexpr float kUpgradeFadeAlpha = 0.4f;
constexpr float kTutorialCheckDelay = 1.0f;
constexpr float kTutorialHintSeconds = 3.0f;
// Highest step at which OnStart still calls StartCheckRoomTutorial: 9998 passes, 9999 does not.
constexpr int kLastTutorialCheckStep = 9998;

void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null for an index outside the list as well as for an empty handle, so a list shorter than
// the element catalogue makes callers skip the element instead of reading past the end.
template <class T>
T* At(const std::vector<Handle<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void PlayMusic(int track) {
    if (SoundManager* sound = SoundManager::instance) sound->PlayMusic(track);
}

}  // namespace

// --- lifecycle ---

void RoomController::OnCreate() {
    CheckDefaultData();
}

void RoomController::OnEnable() {
    // Keeps the panel's buttons current whenever the room reappears at home;
    // the music stays the home screen's until the panel is opened.
    if (!IsHomeScene()) return;
    roomDecorData.LoadData();
    FitRecordToCatalogue();
    UpdateAllElementViews();
}

void RoomController::OnStart() {
    // Setup loads and pads the record, so it has to run before UpdateElementItem draws the
    // pictures from it.
    Setup();
    UpdateElementItem();
    if (!IsHomeScene()) {
        // The level's copy is a backdrop: the pins under it get the finger.
        for (const Handle<Image>& image : listElementImages) {
            if (Image* i = image.get()) i->raycastTarget = false;
        }
        for (const Handle<Button>& button : listElementButtons) {
            if (Image* i = button ? button->object()->GetComponent<Image>() : nullptr) {
                i->raycastTarget = false;
            }
        }
        // Leaving here keeps showViewControllerOnStarted as it is, so a request to open the panel
        // survives until a room starts in the home scene.
        return;
    }
    if (showViewControllerOnStarted) {
        OnElementTapped();
        // Cleared even when OnElementTapped declined to open the panel, for instance because the
        // room feature is still locked. The flag is static and outlives this object, so leaving it
        // set would open the panel again at a later home start.
        showViewControllerOnStarted = false;
    }
    // The room's part of the tutorial begins once the room is open to the
    // player (the feature popup unlocks it first).
    if (UserData::tutorialStep() <= kLastTutorialCheckStep && UserData::isUnlockedRoomFeature()) {
        StartCheckRoomTutorial();
    }
}

bool RoomController::IsHomeScene() const {
    return SceneManager::Get().activeBuildIndex() == SceneType::home;
}

// Writes only when nothing is stored under this room id, so existing progress is never replaced by
// the authored values. It runs from OnCreate, while roomDecorData still holds those values.
void RoomController::CheckDefaultData() {
    if (!UserData::GetRoomData(roomDecorData.roomId).empty()) return;
    roomDecorData.SaveData();
}

void RoomController::Setup() {
    for (const Handle<Button>& handle : listElementButtons) {
        Button* button = handle.get();
        if (!button) continue;
        Handle<RoomController> self(this);
        // The name is captured by value for the analytics event; the room itself is captured as a
        // handle and checked at tap time, because the listener may outlive it.
        const std::string name = button->object()->name();
        button->onTap.Add([self, name] {
            AnalyticsEvents::LogEvent("background_decoration_interact", "decor_name", name);
            if (RoomController* room = self.get()) room->OnElementTapped();
        });
    }
    roomDecorData.LoadData();
    FitRecordToCatalogue();
}

// Only grows the two lists and never shortens them: with 6 elements and 4 stored levels, entries 4
// and 5 are added as 0 and the first four stay. Each LoadData is followed by this call, because
// OnClickButtonUpgrade writes elementLevels[index] after checking the index against ElementCount
// alone.
void RoomController::FitRecordToCatalogue() {
    const size_t count = static_cast<size_t>(ElementCount());
    if (roomDecorData.elementLevels.size() < count) roomDecorData.elementLevels.resize(count, 0);
    if (roomDecorData.elementTargetUnlockCount.size() < count) {
        roomDecorData.elementTargetUnlockCount.resize(count, 0);
    }
}

void RoomController::Refresh() {
    roomDecorData.LoadData();
    FitRecordToCatalogue();
    UpdateElementItem();
}

// --- the room ---

int RoomController::ElementCount() const {
    const TargetConfigSO* config = targetConfigSO.get();
    return config ? static_cast<int>(config->roomElementConfigs.size()) : 0;
}

// An index outside the stored list reads as 0, the same as an element with nothing collected.
// LevelOf follows the same rule.
int RoomController::CountOf(int index) const {
    const auto& counts = roomDecorData.elementTargetUnlockCount;
    if (index < 0 || index >= static_cast<int>(counts.size())) return 0;
    return counts[static_cast<size_t>(index)];
}

int RoomController::LevelOf(int index) const {
    const auto& levels = roomDecorData.elementLevels;
    if (index < 0 || index >= static_cast<int>(levels.size())) return 0;
    return levels[static_cast<size_t>(index)];
}

SceneObject* RoomController::GetElementButton(int index) const {
    Button* button = At(listElementButtons, index);
    return button ? button->object() : nullptr;
}

Image* RoomController::ElementButtonImage(int index) const {
    SceneObject* button = GetElementButton(index);
    return button ? button->GetComponent<Image>() : nullptr;
}

std::string RoomController::ElementButtonName(int index) const {
    SceneObject* button = GetElementButton(index);
    return button ? button->name() : std::string();
}

// Redraws only the room pictures, from the levels in memory; the panel's buttons are handled by
// UpdateAllElementViews. An element without an image is skipped and the rest are still drawn.
void RoomController::UpdateElementItem() {
    const TargetConfigSO* config = targetConfigSO.get();
    if (!config) return;
    const int count = static_cast<int>(roomDecorData.elementLevels.size());
    for (int i = 0; i < count && i < ElementCount(); ++i) {
        Image* image = At(listElementImages, i);
        if (!image) continue;
        config->roomElementConfigs[static_cast<size_t>(i)].SetItemWithLevel(LevelOf(i), image);
    }
}

// --- the panel ---

void RoomController::OnElementTapped() {
    SceneObject* panel = goViewController.get();
    // The activeSelf check makes repeated calls harmless: OnStart may open the panel for the
    // handoff flag and again through the tutorial, and the second call ends here.
    if (!panel || panel->activeSelf() || !UserData::isUnlockedRoomFeature()) return;
    DisplayHomeUI(false);
    panel->SetActive(true);
    ShowViewController();
}

void RoomController::OnBackTapped() {
    SetActive(goViewController.get(), false);
    DisplayHomeUI(true);
}

// Hiding leaves the music alone, because ShowViewController starts the panel's track right
// afterwards; showing has to bring the home track back itself.
void RoomController::DisplayHomeUI(bool isShow) {
    SetActive(goHomeUI.get(), isShow);
    SetActive(goCharacters.get(), isShow);
    HomeUIManager* home = homeUIManager.get();
    if (isShow) {
        PlayMusic(MusicTrack::home);
        // Upgrades spent coins while the home counter was hidden.
        if (home) home->RefreshCoin();
    } else if (home) {
        home->DoneNotiRoom();
    }
}

void RoomController::ShowViewController() {
    UpdateAllElementViews();
    PlayMusic(MusicTrack::skinPopupAndRoomView);
}

// Reads the balance once, so the label and the affordability of all the upgrade buttons are based
// on the same amount.
void RoomController::UpdateAllElementViews() {
    const int balance = UserData::coin();
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(balance));
    for (int i = 0; i < ElementCount(); ++i) UpdateElementView(i, balance);
}

// Shows at most one of the element's two buttons: unlock while pieces are missing, upgrade once
// the count is reached, and neither when there is nothing left to buy. Both are set on every call,
// so an element that changes state between refreshes swaps its buttons.
void RoomController::UpdateElementView(int index, int currentCoin) {
    const TargetConfigSO* config = targetConfigSO.get();
    if (!config || index < 0 || index >= ElementCount()) return;
    const RoomElementConfig& element = config->roomElementConfigs[static_cast<size_t>(index)];
    RoomUnlockButton* unlock = At(roomUnlockButtons, index);
    RoomUpgradeButton* upgrade = At(roomUpgradeButtons, index);
    const int count = CountOf(index);
    const int need = element.targetUnlockConditions;
    Handle<RoomController> self(this);
    // A requirement of 0 counts as met straight away, even with nothing collected.
    if (count >= need) {
        if (unlock) unlock->object()->SetActive(false);
        if (!upgrade) return;
        const int level = LevelOf(index);
        // Upgrades stop at the sprite count minus two. With 5 sprites this is 3, so levels 0, 1
        // and 2 offer an upgrade and level 3 hides the button. The size is cast to int before
        // subtracting, so a list of 0 or 1 sprites gives a negative limit instead of wrapping
        // around.
        const int lastUpgradable = static_cast<int>(element.listSprites.size()) - 2;
        const bool hasPrice = level >= 0 && level < static_cast<int>(configUpgradePrices.size());
        if (level >= lastUpgradable || !hasPrice) {
            // Complete (or, with no price authored for this level, not for sale).
            if (level < lastUpgradable) {
                Log::Warning("RoomController: no upgrade price for level " + std::to_string(level) +
                             "; element " + std::to_string(index) + " is not for sale");
            }
            upgrade->object()->SetActive(false);
            return;
        }
        const int price = configUpgradePrices[static_cast<size_t>(level)];
        upgrade->object()->SetActive(true);
        upgrade->UpdateView(element.elementIcon.shared(), price, [self, index] {
            if (RoomController* room = self.get()) room->OnClickButtonUpgrade(index);
        });
        // An upgrade the player can't afford stays visible with its price but doesn't take taps.
        // ShowViewController runs again after each upgrade, which re-evaluates this against the
        // reduced balance.
        upgrade->SetInteractable(price <= currentCoin);
        return;
    }
    if (upgrade) upgrade->object()->SetActive(false);
    if (!unlock) return;
    unlock->object()->SetActive(true);
    unlock->UpdateView(element.elementIcon.shared(),
                       std::to_string(count) + "/" + std::to_string(need), [self, index] {
                           if (RoomController* room = self.get()) room->OnClickButtonUnlock(index);
                       });
}

void RoomController::OnClickButtonUnlock(int index) {
    const TargetConfigSO* config = targetConfigSO.get();
    if (!config || index < 0 || index >= ElementCount()) return;
    const RoomElementConfig& element = config->roomElementConfigs[static_cast<size_t>(index)];
    const int need = element.targetUnlockConditions;
    // The cast drops the fraction: 2 of 3 pieces give 66, not 67. A requirement of 0 is reported
    // as 100, which also avoids dividing by zero.
    const int percent =
        need > 0 ? static_cast<int>(static_cast<double>(CountOf(index)) / need * 100.0) : 100;
    if (SceneObject* popup = popupRoomTargetUnlock.get()) {
        popup->SetActive(true);
        if (RoomTargetProgress* progress = popup->GetComponent<RoomTargetProgress>()) {
            // The second sprite is passed as the preview; an element with fewer than two sprites
            // passes null.
            progress->ShowData(percent, element.listSprites.size() > 1
                                            ? element.listSprites[1].shared()
                                            : nullptr);
        }
    }
    AnalyticsEvents::LogEvent("item_interact_show", "skin_item", ElementButtonName(index));

    const int step = UserData::tutorialStep();
    // The step is advanced before CheckTutorial is called, so the tutorial manager sees step 3
    // when it looks at the progress.
    if (step == 2) {
        CompleteTutorialStep(2);
        UserData::tutorialStep(3);
        if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->CheckTutorial();
        Tweens::DelayedCall(this, kTutorialHintSeconds, [] {
            // The step is read again when the delay ends: if something else moved the tutorial on
            // during those three seconds, this must not log step 3 or set the progress back to 4.
            if (UserData::tutorialStep() != 3) return;
            CompleteTutorialStep(3);
            UserData::tutorialStep(4);
            if (TutorialManager* tutorial = TutorialManager::instance.get()) {
                tutorial->CheckTutorial();
            }
        });
    } else if (step == 14) {
        if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->CheckDone();
    }
}

// Takes the coins, raises the level and saves before any animation starts, so the purchase doesn't
// depend on the fade finishing. With prices {100, 200}, level 1 and 250 coins, the price is 200,
// the balance becomes 50 and the level becomes 2.
void RoomController::OnClickButtonUpgrade(int index) {
    if (isUpgrading || index < 0 || index >= ElementCount()) return;
    const int level = LevelOf(index);
    // The price list is indexed by the current level, so a level at or past its end has no price
    // and the tap does nothing.
    if (level < 0 || level >= static_cast<int>(configUpgradePrices.size())) return;
    const int price = configUpgradePrices[static_cast<size_t>(level)];
    if (UserData::coin() < price) return;

    UserData::coin(UserData::coin() - price);
    roomDecorData.elementLevels[static_cast<size_t>(index)] += 1;
    roomDecorData.SaveData();

    // Set before the fade starts and cleared when the second half completes, so taps during the
    // animation can't buy another level.
    isUpgrading = true;
    Image* image = ElementButtonImage(index);
    Handle<RoomController> self(this);
    if (image) {
        // Starts from full opacity, whatever alpha the image was left with.
        image->SetAlpha(1.0f);
        Handle<Image> faded(image);
        UiTweens::Fade(image, kUpgradeFadeAlpha, kUpgradeFadeSeconds)
            .WithEase(Ease::Linear)
            .WhenCompleted([self, faded] {
                RoomController* room = self.get();
                Image* picture = faded.get();
                if (!room || !picture) return;
                // The pictures and buttons are redrawn at the dimmest point, between the two
                // halves of the fade, so the change of level is softened.
                room->UpdateElementItem();
                room->ShowViewController();
                UiTweens::Fade(picture, 1.0f, kUpgradeFadeSeconds)
                    .WithEase(Ease::Linear)
                    .WhenCompleted([self] {
                        if (RoomController* r = self.get()) r->isUpgrading = false;
                    });
                if (FxFactory* fx = FxFactory::Instance()) {
                    const Vec3 at = picture->object()->position();
                    fx->SpawnFx(fx->fx_itemContainer.get(), {at.x, at.y});
                }
            });
    } else {
        // Without an image there is no fade to wait for, so the redraw happens at once and the
        // flag is released here.
        UpdateElementItem();
        ShowViewController();
        isUpgrading = false;
    }
    // The animated branch refreshes the panel only after 0.4 seconds; this shows the reduced
    // balance immediately.
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
    AnalyticsEvents::LogEvent("item_buy_upgrade", "skin_item", ElementButtonName(index));
}

// --- tutorial ---

void RoomController::CompleteTutorialStep(int step) {
    AnalyticsEvents::LogEvent("tutorial_step_" + std::to_string(step) + "_complete");
}

void RoomController::CheckTutorialLater(RoomController* room, float seconds) {
    Tweens::DelayedCall(room, seconds, [] {
        if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->CheckTutorial();
    });
}

// Acts only from step 1 or 13, after moving interrupted steps back to one of them. Stored step 4
// becomes 1, the panel opens, step 1 is logged as complete and step 2 is stored; stored step 12
// becomes 13 and ends as 14.
void RoomController::StartCheckRoomTutorial() {
    int step = UserData::tutorialStep();
    if (step >= 2 && step <= 5) {
        // An interrupted first stage starts again.
        step = 1;
        UserData::tutorialStep(1);
    } else if (step == 11 || step == 12 || step == 14) {
        // An interrupted second stage goes back to the opened room.
        step = 13;
        UserData::tutorialStep(13);
    }
    if (step != 1 && step != 13) return;
    OnElementTapped();
    CompleteTutorialStep(step);
    UserData::tutorialStep(step + 1);
    // The new step is stored before this delayed check, so the tutorial manager reads the advanced
    // value a second later.
    CheckTutorialLater(this, kTutorialCheckDelay);
}

}  // namespace ph
