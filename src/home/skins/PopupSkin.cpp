/*
 * Runs the skin popup: a tab or character change slides the item grid out, refills it at the far
 * point and slides it back. The refill takes its list from the selected tab and the
 * CharacterButton state, then gives each ButtonSkin its item, the worn id and the coin balance.
 * Buttons receive a callback that redraws the grid and the dressed previews. Coins and worn items
 * are read from UserData at each refresh, so the views have to be refreshed after a change there.
 */
#include "home/skins/PopupSkin.h"

#include <string>

#include "foundation/currency/FlyCurrency.h"
#include "foundation/progress/UserData.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/skins/ButtonSkin.h"
#include "home/skins/CharacterButton.h"
#include "home/skins/CharacterSkinApplyUI.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupSkin) {
    type.Field("homeUIManager", &PopupSkin::homeUIManager);
    type.Field("pinSkinPreview", &PopupSkin::pinSkinPreview);
    type.Field("transformCharacterView", &PopupSkin::transformCharacterView);
    type.Field("transformPinView", &PopupSkin::transformPinView);
    type.Field("transformScroll", &PopupSkin::transformScroll);
    type.Field("selectedType", &PopupSkin::selectedType);
    type.Field("listTabSelectedGOs", &PopupSkin::listTabSelectedGOs);
    type.Field("buttonSkins", &PopupSkin::buttonSkins);
    type.Field("listItemIcons", &PopupSkin::listItemIcons);
    type.Field("listItemIconsDaugther", &PopupSkin::listItemIconsDaugther);
    type.Field("listItemPins", &PopupSkin::listItemPins);
    type.Field("currency", &PopupSkin::currency);
    type.Field("textCoin", &PopupSkin::textCoin);
    type.Field("characterButton", &PopupSkin::characterButton);
    type.Field("characterSkinType", &PopupSkin::characterSkinType);
    type.Field("characterSkins", &PopupSkin::characterSkins);
    type.Operation("OnTabTapped", &PopupSkin::OnTabTapped);
    type.Operation("OnAdTapped", &PopupSkin::OnAdTapped);
    type.Operation("OnCloseTapped", &PopupSkin::OnCloseTapped);
    type.Operation("OnMotherModelTapped", &PopupSkin::OnMotherModelTapped);
    type.Operation("OnDaughterModelTapped", &PopupSkin::OnDaughterModelTapped);
    type.Operation("OnPinModelTapped", &PopupSkin::OnPinModelTapped);
    type.Operation("RefreshCoin", &PopupSkin::RefreshCoin);
    type.Operation("StartMoveScroll", &PopupSkin::StartMoveScroll);
    type.Operation("UpdateView", &PopupSkin::UpdateView);
}

namespace {

// Tab numbers are positions in listTabSelectedGOs; below the pin tab they also index the
// per-character item lists.
constexpr int kShirtTab = 1;
constexpr int kPinTab = 3;
constexpr float kMusicDelay = 0.1f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kDisplaySeconds = 0.5f;

void PlayMusic(int index) {
    if (SoundManager* sound = SoundManager::instance) sound->PlayMusic(index);
}

// Every image with a sprite among the active descendants, except the
// "ActiveImage" markers whose own state shows a choice.
void CollectImages(SceneObject* parent, std::vector<Image*>& out) {
    for (const auto& child : parent->children()) {
        // An inactive child is skipped together with everything below it.
        if (!child->activeSelf()) continue;
        if (auto* image = child->GetComponent<Image>()) {
            if (image->sprite && child->name() != "ActiveImage") out.push_back(image);
        }
        // The search goes on below a child whose own image was left out, so descendants of an
        // "ActiveImage" marker can still be collected.
        CollectImages(child.get(), out);
    }
}

}  // namespace

void PopupSkin::OnCreate() {
    // Remembers the grid's resting x before any slide moves it. The far point is twice this value,
    // so a grid resting at x = 0 would not travel.
    if (SceneObject* grid = transformScroll.get()) scrollBoundX = grid->localPosition().x;
}

void PopupSkin::OnEnable() {
    // A starting value only: CurrentList sets it again from the tab and the switch at the next
    // UpdateView.
    characterSkinType = EnumCharacterSkinType::mother;
    OnTabTapped(kShirtTab);
    if (SceneObject* grid = transformScroll.get()) {
        Vec3 p = grid->localPosition();
        // Puts the grid at the slide's far point at once, so the popup opens with the grid out of
        // its resting place. With a resting x of -400, it starts at -800.
        p.x = 2.0f * scrollBoundX;
        grid->SetLocalPosition(p);
    }
    RefreshPinSkin();
    RefreshCoin();
    if (HomeUIManager* home = homeUIManager.get()) home->DoneNotiSkin();
    Tweens::DelayedCall(this, kMusicDelay, [] { PlayMusic(MusicTrack::skinPopupAndRoomView); });
    AnalyticsEvents::LogEvent("popup_skin_show");
    // The counters cover one showing: they restart here and are reported in OnDisable.
    clickModelTotalMother = 0;
    clickModelTotalDaughter = 0;
    clickModelTotalPin = 0;
}

void PopupSkin::OnDisable() {
    PlayMusic(MusicTrack::home);
    AnalyticsEvents::LogEvent("mother_model_interact_per_time_access", "value",
                              clickModelTotalMother);
    AnalyticsEvents::LogEvent("daughter_model_interact_per_time_access", "value",
                              clickModelTotalDaughter);
    AnalyticsEvents::LogEvent("pin_model_interact_per_time_access", "value", clickModelTotalPin);
}

void PopupSkin::OnTabTapped(int tabIndex) {
    // The tab is stored first because both the markers and the later refill read it. The grid's
    // content does not change here but at the turn of the slide.
    selectedType = tabIndex;
    UpdateTabView();
    StartMoveScroll();
    DoAnimationChildScaleDisplay(transformCharacterView.get(), tabIndex != kPinTab);
    DoAnimationChildScaleDisplay(transformPinView.get(), tabIndex == kPinTab);
}

void PopupSkin::UpdateTabView() {
    for (size_t i = 0; i < listTabSelectedGOs.size(); ++i) {
        if (SceneObject* marker = listTabSelectedGOs[i].get()) {
            marker->SetActive(static_cast<int>(i) == selectedType);
        }
    }
}

// Fades the images at any depth but scales only the direct children, as scaling nested objects too
// would multiply the effect. Nothing is deactivated at the end, so a hidden view's images are
// still found by CollectImages when it is shown again.
void PopupSkin::DoAnimationChildScaleDisplay(SceneObject* parent, bool isShow) {
    if (!parent) return;
    const float target = isShow ? 1.0f : 0.0f;
    std::vector<Image*> images;
    CollectImages(parent, images);
    for (Image* image : images) {
        // Stops the fade of an earlier tab change, which could otherwise pull the image towards
        // the opposite target.
        Tweens::KillTweensOf(image);
        UiTweens::Fade(image, target, kDisplaySeconds).WithEase(Ease::Linear).InUnscaledTime();
    }
    for (const auto& child : parent->children()) {
        Tweens::KillTweensOf(child.get());
        Tweens::Scale(child.get(), target, kDisplaySeconds).WithEase(Ease::Linear).InUnscaledTime();
    }
}

// Moves the grid to twice its resting x, refills it there and brings it back, 0.3 seconds each
// way. With a resting x of -400 the path is -400, -800, -400. Without a grid there is nothing to
// slide, so the view is refilled immediately.
void PopupSkin::StartMoveScroll() {
    SceneObject* grid = transformScroll.get();
    if (!grid) {
        UpdateView();
        return;
    }
    // The sequence is tied to the grid, so a new request replaces a slide still under way instead
    // of competing with it.
    Tweens::KillTweensOf(grid);
    Handle<PopupSkin> self(this);
    Sequence slide = Tweens::NewSequence(grid);
    slide
        .Append(Tweens::MoveLocalX(grid, 2.0f * scrollBoundX, kSlideSeconds).WithEase(Ease::Linear))
        .AppendCall([self] {
            if (PopupSkin* popup = self.get()) popup->UpdateView();
        })
        .Append(Tweens::MoveLocalX(grid, scrollBoundX, kSlideSeconds).WithEase(Ease::Linear));
    slide.InUnscaledTime();
}

// Besides choosing the list, this writes characterSkinType, which UpdateView uses to look up the
// worn item. Pins belong to no character and use none. A missing switch counts as the mother, and
// a tab outside the chosen lists gives null, which empties the grid.
const SkinConfigData* PopupSkin::CurrentList() {
    if (selectedType == kPinTab) {
        characterSkinType = EnumCharacterSkinType::none;
        return listItemPins.get();
    }
    const CharacterButton* button = characterButton.get();
    const bool mother = !button || button->isSelectedMother;
    characterSkinType = mother ? EnumCharacterSkinType::mother : EnumCharacterSkinType::daugther;
    const auto& lists = mother ? listItemIcons : listItemIconsDaugther;
    if (selectedType < 0 || selectedType >= static_cast<int>(lists.size())) return nullptr;
    return lists[static_cast<size_t>(selectedType)].get();
}

void PopupSkin::UpdateView() {
    // Must come before the worn item is read, because CurrentList brings characterSkinType up to
    // date.
    const SkinConfigData* list = CurrentList();
    const int worn = UserData::GetSelectedItem(characterSkinType, selectedType);
    const int balance = UserData::coin();
    const size_t count = list ? list->skinItemDatas.size() : 0;
    Handle<PopupSkin> self(this);
    // Each button gets a copy of this callback that can outlive the call, so it holds a handle and
    // checks it before use.
    auto refresh = [self] {
        PopupSkin* popup = self.get();
        if (!popup) return;
        popup->UpdateView();
        popup->RefreshCharacterSkins();
        popup->RefreshPinSkin();
    };
    for (size_t k = 0; k < buttonSkins.size(); ++k) {
        ButtonSkin* button = buttonSkins[k].get();
        if (!button) continue;
        // With 12 buttons and 9 items, buttons 9 to 11 are hidden. Items beyond the last button
        // are not displayed.
        if (k >= count) {
            button->UpdateView(nullptr);
            continue;
        }
        const SkinItemData& item = list->skinItemDatas[k];
        button->SetData(this, item, refresh);
        button->UpdateView(&item.icon);
        button->SetSelected(worn);
        button->UpdateButtonBuyState(balance);
    }
}

void PopupSkin::RefreshCharacterSkins() {
    for (const Handle<CharacterSkinApplyUI>& character : characterSkins) {
        if (CharacterSkinApplyUI* c = character.get()) c->UpdateSkin();
    }
}

void PopupSkin::RefreshPinSkin() {
    Image* preview = pinSkinPreview.get();
    if (!preview || !listItemPins) return;
    // Pins are looked up under none and the pin tab whatever tab is open, so this works while a
    // character tab is showing. If no item has the worn id, the preview keeps its picture.
    const int worn = UserData::GetSelectedItem(EnumCharacterSkinType::none, kPinTab);
    for (const SkinItemData& item : listItemPins->skinItemDatas) {
        if (item.itemId == worn) {
            preview->SetSprite(item.icon.shared());
            return;
        }
    }
}

void PopupSkin::RefreshCoin() {
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
}

void PopupSkin::OnAdTapped() {
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        Handle<PopupSkin> self(this);
        bridge->ShowRewarded("popup_skin_get_gold", [self] {
            PopupSkin* popup = self.get();
            if (!popup) return;
            // The balance grows before the coin effect starts, for example from 250 to 1250. The
            // label and the buy buttons follow when the effect reports completion, or at once when
            // there is no effect.
            UserData::coin(UserData::coin() + coinAdReward);
            auto done = [self] {
                if (PopupSkin* p = self.get()) {
                    p->RefreshCoin();
                    p->UpdateView();
                }
            };
            if (FlyCurrency* fly = popup->currency.get()) {
                fly->Show(done);
            } else {
                done();
            }
        });
    }
    // Logged on each tap, whether or not a bridge exists or the ad earns a reward.
    AnalyticsEvents::LogEvent("skin_bonus_gold_btn_interact");
}

void PopupSkin::OnCloseTapped() {
    AnalyticsEvents::LogEvent("skin_back_btn_interact");
    // With an AnimationPopup the hiding is left to it; otherwise the object is switched off
    // directly.
    if (auto* animation = object()->GetComponent<AnimationPopup>()) {
        animation->OnHide();
    } else {
        object()->SetActive(false);
    }
}

void PopupSkin::OnMotherModelTapped() {
    // Counts towards this showing's total, while the event below is sent for each tap.
    ++clickModelTotalMother;
    AnalyticsEvents::LogEvent("mother_model_interact_total_per_user");
}

void PopupSkin::OnDaughterModelTapped() {
    ++clickModelTotalDaughter;
    AnalyticsEvents::LogEvent("daughter_model_interact_total_per_user");
}

void PopupSkin::OnPinModelTapped() {
    ++clickModelTotalPin;
    AnalyticsEvents::LogEvent("pin_model_interact_total_per_user");
}

}  // namespace ph
