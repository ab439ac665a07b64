/*
 * Drives the start-up progress display and the switch to the loading scene. OnStart begins a
 * background load that may not activate yet; after a delay LoadRoutine takes that load over and
 * polls it frame by frame. Once it is ready, control passes to ChangeScene, which tries the
 * app-open ad, or straight to ForceChangeScene, where the ad, no-ad and failed-load paths all end.
 */
#include "foundation/scene_flow/SceneLoading.h"

#include <algorithm>
#include <cmath>

#include "foundation/scene_flow/AppOpenAdGate.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiTweens.h"

namespace ph {

PH_REGISTER_COMPONENT(SceneLoading) {
    type.Field("textPercent", &SceneLoading::textPercent);
    type.Field("loadValueImage", &SceneLoading::loadValueImage);
    type.Operation("StartLoadScene", &SceneLoading::StartLoadScene);
    type.Operation("ChangeScene", &SceneLoading::ChangeScene);
    type.Operation("ForceChangeScene", &SceneLoading::ForceChangeScene);
}

namespace {
// A load held back from activation stops at this progress.
constexpr float kReadyProgress = 0.9f;
// The bar catches up with each new progress over this long.
constexpr float kBarSeconds = 0.05f;
}  // namespace

int SceneLoading::PercentShown(float loadProgress) {
    float share = loadProgress / kReadyProgress;
    // The small margin keeps float rounding (0.45 / 0.9 = 0.4999...) from
    // dropping a whole percent.
    int percent = static_cast<int>(std::floor(share * 100.0f + 1e-3f));
    // Progress 0.45 gives 50. Progress 0.9 gives 100, which is held to 99, so 100 appears only
    // when ForceChangeScene writes it.
    return std::clamp(percent, 0, 99);
}

std::string SceneLoading::PercentText(int percent) {
    return "Loading... " + std::to_string(percent) + "%";
}

void SceneLoading::OnStart() {
    // The wait before an ad is measured from here, not from the start of the routine.
    startTime = Time::time();
    earlyLoad_ = SceneManager::Get().LoadSceneAsync("loading");
    earlyLoad_->allowSceneActivation = false;
    ScheduleCall("StartLoadScene", kStartDelaySeconds);
}

void SceneLoading::StartLoadScene() {
    StartRoutine(LoadRoutine());
}

Routine SceneLoading::LoadRoutine() {
    // The move leaves `earlyLoad_` empty, so a further StartLoadScene would begin a new load
    // below.
    asyncOperation = std::move(earlyLoad_);
    if (!asyncOperation) asyncOperation = SceneManager::Get().LoadSceneAsync("loading");
    asyncOperation->allowSceneActivation = false;
    while (true) {
        if (asyncOperation->isDone()) co_return;
        if (asyncOperation->failed()) {
            // Nothing will load in the background: try the plain load, which
            // reports the fault again if the scene really cannot be built.
            Log::Error("The loading scene could not be loaded in the background: " +
                       asyncOperation->error());
            ForceChangeScene();
            co_return;
        }
        float progress = asyncOperation->progress();
        if (textPercent) textPercent->SetText(PercentText(PercentShown(progress)));
        ShowProgress(std::clamp(progress / kReadyProgress, 0.0f, 1.0f));
        if (progress >= kReadyProgress) {
            AppOpenAdGate* ad = AppOpenAdGate::Installed();
            if (ad && ad->IsReadyToShow()) {
                // The delay is a flat two seconds from now, not the rest of the four: a load found
                // ready at 3 s tries the ad at about 5 s.
                if (Time::time() - startTime > kMinSecondsBeforeAd) {
                    ChangeScene();
                } else {
                    ScheduleCall("ChangeScene", kAdDelaySeconds);
                }
            } else {
                ForceChangeScene();
            }
            // The switch is now made or scheduled; polling on would request it again in the next
            // frame.
            co_return;
        }
        co_await WaitFrames(1);
    }
}

void SceneLoading::ShowProgress(float share) {
    Image* bar = loadValueImage.get();
    if (!bar) return;
    // Each polled frame starts a new tween, so the one before it must go or both would drive the
    // fill.
    Tweens::KillTweensOf(bar);
    UiTweens::FillAmount(bar, share, kBarSeconds).WithEase(Ease::Linear);
}

void SceneLoading::ChangeScene() {
    AppOpenAdGate* ad = AppOpenAdGate::Installed();
    // The ad may close after this component is destroyed. The handle then reads null and the
    // callback does nothing, where a captured `this` would dangle.
    Handle<SceneLoading> self(this);
    bool shown = ad && ad->DoShow([self] {
        if (SceneLoading* loading = self.get()) loading->ForceChangeScene();
    });
    // Also covers an ad that was ready when ChangeScene was scheduled but cannot be shown now.
    // When it is shown, the switch is left to the callback.
    if (!shown) ForceChangeScene();
}

void SceneLoading::ForceChangeScene() {
    if (textPercent) textPercent->SetText(PercentText(100));
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
    if (Image* bar = loadValueImage.get()) {
        // A tween still running would pull the bar back from full.
        Tweens::KillTweensOf(bar);
        bar->SetFillAmount(1.0f);
    }
    SceneManager::Get().LoadScene(SceneType::loading);
}

}  // namespace ph
