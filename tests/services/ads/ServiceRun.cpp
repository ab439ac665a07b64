/*
 * Loads a scene without a screen, finds the service components in it and lets tests move time
 * forward frame by frame. The other waits rest on RunUntil, which checks a condition between
 * frames. The component pointers are borrowed from the scene and hold only as long as the harness
 * does.
 */
#include "ServiceRun.h"

#include "platform/app/Time.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/UiRect.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"
#include "services/bridge/VelmoBridge.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {
HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {FixturesRoot() / "services"};
    return options;
}
}  // namespace

ServiceRun::ServiceRun(int scene) : harness(Options()) {
    harness.LoadScene(scene);
    root = GameServiceController::instance();
    // A missing object or component leaves the pointer null without an error, so a test should
    // check it before use; SinceLastAd reads through the bridge unchecked.
    if (SceneObject* o = harness.Find("VelmoBridge")) bridge = o->GetComponent<VelmoBridge>();
    if (SceneObject* o = harness.Find("AdMediationManager")) {
        manager = o->GetComponent<AdMediationManager>();
    }
    harness.Step(1);  // the service components start
}

LocalAdNetwork& ServiceRun::ads() {
    return ServicesModule::Get().localAds();
}

const ServiceSettings& ServiceRun::settings() {
    return ServicesModule::Get().settings();
}

// Counts 60 frames to the second, so 3 s is at most 180 steps. The condition is tested before each
// step and once more after the last: one that already holds costs no frame, and a limit of 0 still
// tests it once.
bool ServiceRun::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        harness.Step(1);
    }
    return done();
}

bool ServiceRun::RunUntilAdsLoaded() {
    const ServiceSettings& s = settings();
    return RunUntil(
        [&] {
            return ads().IsInterstitialReady(s.interstitialAdUnitId) &&
                   ads().IsRewardedAdReady(s.rewardedAdUnitId);
        },
        30.0f);
}

double ServiceRun::SinceLastAd() const {
    return Time::timeAsDouble() - static_cast<double>(bridge->lastTimeShowAd);
}

void ServiceRun::Tap(SceneObject* object) {
    Input::QueueTap(UiRect::Of(object)->ScreenCenter());
    harness.Step(2);
}

std::vector<unsigned long long> ServiceRun::RequestFrames(LocalAdNetwork::Request::Kind kind,
                                                          AdFormat format) {
    std::vector<unsigned long long> frames;
    // Keeps the order of the network's list and any repeats; the result is empty when nothing
    // matches.
    for (const auto& r : ads().requests()) {
        if (r.kind == kind && r.format == format) frames.push_back(r.frame);
    }
    return frames;
}

}  // namespace ph::test
