/*
 * Reports a lost level and offers a skip or a replay. The popup opens after UIManager has put the
 * stored level back, so the number logged here is the level just lost, and both ways out hand
 * navigation to UIManager.
 */
#include "level_ui/popups/PopupLose.h"

#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "level/characters/TargetVisual.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupLose) {
    type.Inherits<PopupBase>();
    type.Operation("OnAdTapped", &PopupLose::OnAdTapped);
    type.Operation("OnNoTapped", &PopupLose::OnNoTapped);
}

void PopupLose::OnStart() {
    UIManager* ui = UIManager::instance.get();
    if (ui) ui->SetupPopupResult();
    const int level = UserData::level();
    AnalyticsEvents::LogEvent("lose_level", "level", std::to_string(level));
    const LevelController* controller = LevelController::instance.get();
    if (ui && controller && controller->autoShowPopupLose) {
        for (TargetVisual* visual : ui->targetVisuals) {
            if (visual) visual->ForcePlayAnimationLose();
        }
    }
    // Whole seconds, cut off and not rounded: 12.9 becomes 12. Without a level controller the play
    // time is reported as 0.
    const int seconds =
        controller ? static_cast<int>(Time::time() - controller->startLevelTime) : 0;
    AnalyticsEvents::LogLevelPlayTime(level, seconds);
}

void PopupLose::OnAdTapped() {
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowRewarded("popup_lose_skip", [] {
            // With level 7 lost this stores 8. It has to precede OnNextTapped, which looks up the
            // finish scene by the new number; a feature popup, if one is due, takes the place of
            // that navigation.
            UserData::level(UserData::level() + 1);
            UIManager* ui = UIManager::instance.get();
            if (!ui) return;
            if (!ui->HasNewFeature()) ui->OnNextTapped();
        });
    } else {
        Log::Warning("PopupLose: no ad service; the level cannot be skipped");
    }
    AnalyticsEvents::LogEvent("popup_lose_skip_btn_interact");
}

void PopupLose::OnNoTapped() {
    if (UIManager* ui = UIManager::instance.get()) ui->OnReplayTapped();
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowInterstitial("popup_lose", std::function<void()>{}, true);
    }
    AnalyticsEvents::LogEvent("popup_lose_replay_btn_interact");
}

}  // namespace ph
