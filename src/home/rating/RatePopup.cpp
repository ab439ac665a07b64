/*
 * Collects a star rating, records that it was given and passes high ratings on to the review flow.
 * A star tap stores the choice and enables the confirm button; confirming and closing both log
 * that choice. Confirming alone marks the rating submitted, so a player who closes the popup can
 * still be asked again.
 */
#include "home/rating/RatePopup.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "home/home_ui/HomeUIManager.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "services/rating/InAppRateController.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(RatePopup) {
    type.Field("btnOk", &RatePopup::btnOk);
    type.Field("listButtons", &RatePopup::listButtons);
    type.Field("sprtEnable", &RatePopup::sprtEnable);
    type.Field("sprtDisable", &RatePopup::sprtDisable);
    type.Field("ratedStar", &RatePopup::ratedStar);
    type.Operation("OnStarTapped", &RatePopup::OnStarTapped);
    type.Operation("ShowRatedStar", &RatePopup::ShowRatedStar);
    type.Operation("OnOkTapped", &RatePopup::OnOkTapped);
    type.Operation("OnCloseTapped", &RatePopup::OnCloseTapped);
    type.Operation("StartShowRating", &RatePopup::StartShowRating);
}

namespace {

// Four stars or more send the player on to the store's review.
constexpr int kReviewAboveStars = 3;

// Reads the level saved when the home scene was created, not the current one in UserData.
std::string HomeLevel() {
    return std::to_string(HomeUIManager::level);
}

}  // namespace

void RatePopup::OnEnable() {
    OnStarTapped(0);
    // Must follow OnStarTapped(0), which clears the stars but also enables the button as for any
    // tap.
    if (Button* ok = btnOk.get()) ok->SetInteractable(false);
    AnalyticsEvents::LogEvent("rate_show", "level", HomeLevel());
}

void RatePopup::OnStarTapped(int index) {
    ShowRatedStar(index);
    ratedStar = index;
    if (Button* ok = btnOk.get()) ok->SetInteractable(true);
}

void RatePopup::ShowRatedStar(int index) {
    for (size_t p = 0; p < listButtons.size(); ++p) {
        Button* star = listButtons[p].get();
        Image* image = star ? star->object()->GetComponent<Image>() : nullptr;
        if (!image) continue;
        // Positions count from 0 and ratings from 1: a rating of 3 lights positions 0, 1 and 2,
        // and a rating of 0 lights none.
        image->SetSprite((static_cast<int>(p) < index ? sprtEnable : sprtDisable).shared());
    }
}

void RatePopup::OnOkTapped() {
    UserData::isUserRateSubmitted(true);
    // The review is started while this object is still active, since its controller sits on the
    // same object that is hidden below.
    StartShowRating();
    AnalyticsEvents::LogEvent("rate_confirm_" + std::to_string(ratedStar) + "_star", "level",
                              HomeLevel());
    object()->SetActive(false);
}

void RatePopup::StartShowRating() {
    // Three stars return here; four go on. Without a controller the rating is still submitted,
    // just with no review.
    if (ratedStar <= kReviewAboveStars) return;
    if (InAppRateController* review = object()->GetComponent<InAppRateController>()) {
        review->StartShowRating();
    }
}

void RatePopup::OnCloseTapped() {
    // The value is 0 when the popup is closed before a star is chosen.
    AnalyticsEvents::LogEvent("rate_close_popup", "level", HomeLevel(), "value",
                              std::to_string(ratedStar));
    if (AnimationPopup* popup = object()->GetComponent<AnimationPopup>()) {
        popup->OnHide();
    } else {
        object()->SetActive(false);
    }
    // Handed to the bridge with the interstitial, or run at once when there is no bridge, so the
    // event does not depend on one existing.
    auto onClose = [] {
        AnalyticsEvents::LogEvent("rate_close_btn_inter_show_complete", "level", HomeLevel());
    };
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowInterstitial("popup_rate_close", onClose, true);
    } else {
        onClose();
    }
}

}  // namespace ph
