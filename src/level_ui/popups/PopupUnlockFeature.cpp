/*
 * Marks one of two features as unlocked when the popup starts, then lets the player go home to see
 * it or carry on to the next level. popupType picks the feature, the analytics events and what
 * home opens, so it must be set before OnStart runs. The way home leaves a static flag behind for
 * the next scene, while the way on is handed to UIManager.
 */
#include "level_ui/popups/PopupUnlockFeature.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/room/RoomController.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupUnlockFeature) {
    type.Field("iconPopupSkin", &PopupUnlockFeature::iconPopupSkin);
    type.Field("imageIcon", &PopupUnlockFeature::imageIcon);
    type.Field("popupType", &PopupUnlockFeature::popupType);
    type.Operation("OnGoTapped", &PopupUnlockFeature::OnGoTapped);
    type.Operation("OnNextTapped", &PopupUnlockFeature::OnNextTapped);
}

void PopupUnlockFeature::OnStart() {
    if (popupType == EnumPopupType::skin) {
        if (Image* icon = imageIcon.get(); icon && iconPopupSkin) {
            icon->SetSprite(iconPopupSkin.shared());
        }
        UserData::isUnlockedSkinFeature(true);
        AnalyticsEvents::LogEvent("unlock_skin_feature");
    } else {
        UserData::isUnlockedRoomFeature(true);
        AnalyticsEvents::LogEvent("unlock_decor_feature");
    }
    const LevelController* level = LevelController::instance.get();
    // Whole seconds, cut rather than rounded; without a level the play time is logged as 0.
    const int seconds = level ? static_cast<int>(Time::time() - level->startLevelTime) : 0;
    AnalyticsEvents::LogLevelPlayTime(UserData::level(), seconds);
}

void PopupUnlockFeature::OnGoTapped() {
    // Copied so that the callback holds no pointer to the popup, whatever the moment the fade runs
    // it.
    const EnumPopupType type = popupType;
    auto goHome = [type] {
        if (type == EnumPopupType::skin) {
            HomeUIManager::showPopupSkinOnStarted = true;
            AnalyticsEvents::LogEvent("unlock_skin_check");
        } else {
            RoomController::showViewControllerOnStarted = true;
            AnalyticsEvents::LogEvent("unlock_decor_check");
            // Moves the tutorial from step 0 alone, so a player who is further on is not set back
            // to 1.
            if (UserData::tutorialStep() == 0) UserData::tutorialStep(1);
        }
        // The flag is set before the load because the popup's own scene is being left; a static
        // outlives it.
        SceneManager::Get().LoadScene(SceneType::home);
    };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(goHome);
    } else {
        goHome();
    }
}

void PopupUnlockFeature::OnNextTapped() {
    if (UIManager* ui = UIManager::instance.get()) ui->OnNextTapped();
}

}  // namespace ph
