/*
 * Tests how the bridge spaces out interstitials, and its banner, store page and connectivity
 * calls. The pacing tests load the ads, move the game clock to a chosen distance from the last ad,
 * then make one request and look at what happened before any further frame. Time can only be moved
 * forward, so a test must reach its early moment before its late one.
 */
#include "services/bridge/VelmoBridge.h"

#include <gtest/gtest.h>

#include <memory>

#include "ServiceRun.h"
#include "platform/app/Time.h"
#include "platform/services/LocalAppServices.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/services/SystemConnectivity.h"
#include "services/ads/AdMediationManager.h"
#include "services/bridge/GameServiceController.h"

namespace ph {
namespace {

using test::ServiceRun;
using Kind = LocalAdNetwork::Request::Kind;

// Runs frames until the game clock is `seconds` past the bridge's last ad.
void RunToSinceLastAd(ServiceRun& run, float seconds) {
    // The slack absorbs float rounding in the stored time, which could otherwise cost one frame
    // more. When the moment has already passed, no frame runs. A failure here ends only this
    // helper, not the calling test.
    ASSERT_TRUE(run.RunUntil([&] { return run.SinceLastAd() + 1e-4 >= seconds; }, 600.0f));
}

// The two flags are independent: both are set when the manager is asked but has no ad loaded and
// runs the callback at once.
struct Request {
    bool closed = false;
    bool asked = false;
};

// One interstitial request: whether its callback ran at once and whether the
// manager was asked (it notes the placement first).
Request Ask(ServiceRun& run, const std::string& placement, bool isCheckTime = true) {
    // Cleared first, so the placement of an earlier request cannot pass for this one. The
    // placement given must not be empty, or the comparison below would always hold.
    run.manager->placementInter.clear();
    // The callback may also run later, when the ad closes: it must not write
    // into this function's frame then.
    auto closed = std::make_shared<bool>(false);
    run.bridge->ShowInterstitial(
        placement, [closed] { *closed = true; }, isCheckTime);
    Request r;
    // Read with no frame in between, so it is true only if the callback ran inside the call.
    r.closed = *closed;
    r.asked = run.manager->placementInter == placement;
    return r;
}

// Shows an interstitial, lets its countdown run out and closes it.
void WatchInterstitial(ServiceRun& run) {
    // Leaves the bridge with an interval that has just begun again. The ad on show is used up, so
    // callers load the ads once more before the next request.
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    RunToSinceLastAd(run, 10.0f);
    ASSERT_TRUE(Ask(run, "popup_win").asked);
    // Nothing is showing until the request has been handled, so that is tested before the
    // countdown is read.
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.ads().showing() && run.ads().showing()->closeAvailable; }, 30.0f));
    ASSERT_TRUE(run.ads().CloseShowingAd());
    run.harness.Step(2);
}

TEST(VelmoBridgeTest, AnInterstitialWaitsTheIntervalAfterTheLastFullScreenAdClosed) {
    ServiceRun run;
    ASSERT_NE(run.bridge, nullptr);
    ASSERT_NE(run.manager, nullptr);
    WatchInterstitial(run);
    ASSERT_TRUE(run.RunUntilAdsLoaded());

    RunToSinceLastAd(run, 9.9f);
    // Guards the setup: at about 0.017 s a frame the clock should stop just past 9.9. If loading
    // the next ad had taken longer than the interval, the early request would not be early at all.
    EXPECT_LT(run.SinceLastAd(), 9.99);
    Request early = Ask(run, "popup_lose");
    EXPECT_TRUE(early.closed) << "no ad: the caller goes on at once";
    EXPECT_FALSE(early.asked);

    RunToSinceLastAd(run, 10.0f);
    Request due = Ask(run, "popup_lose");
    EXPECT_TRUE(due.asked);
    EXPECT_FALSE(due.closed) << "the callback waits for the ad to close";
    // The ad appears in the frame after the request, not during the call.
    run.harness.Step(1);
    ASSERT_TRUE(run.ads().showing());
    EXPECT_EQ(run.ads().showing()->placement, "popup_lose");
}

// The launch starts the interval just as a closed ad does, so 9.9 s in the request is still
// refused.
TEST(VelmoBridgeTest, NoInterstitialInTheFirstIntervalAfterLaunch) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded()) << "an ad is ready, so only the pacing holds it back";
    RunToSinceLastAd(run, 9.9f);
    Request r = Ask(run, "popup_win");
    EXPECT_TRUE(r.closed);
    EXPECT_FALSE(r.asked);
    // Confirms the refusal from the network's side: no interstitial was asked to show.
    EXPECT_TRUE(run.RequestFrames(Kind::Show, AdFormat::Interstitial).empty());
}

// The interval has already run out before the rewarded ad starts. Had its close begun a new one,
// the request two frames later would be refused.
TEST(VelmoBridgeTest, ARewardedAdDoesNotRestartTheInterval) {
    ServiceRun run;
    WatchInterstitial(run);
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    RunToSinceLastAd(run, 10.0f);

    bool earned = false;
    run.bridge->ShowRewarded("popup_win_get_ad", [&] { earned = true; });
    // The reward comes while the ad is still up, so closing it is a separate step.
    ASSERT_TRUE(run.RunUntil([&] { return earned; }, 30.0f));
    ASSERT_TRUE(run.ads().CloseShowingAd());
    run.harness.Step(2);

    Request r = Ask(run, "popup_win");
    EXPECT_TRUE(r.asked) << "the rewarded ad closed a moment ago, the interstitial long before";
}

TEST(VelmoBridgeTest, WithoutTheTimeCheckTheCallbackRunsAtOnceAndNoAdIsAsked) {
    ServiceRun run;
    ASSERT_TRUE(run.RunUntilAdsLoaded());
    // Three times the interval with an ad loaded: only the switched-off time check is left to
    // explain why no ad is asked for.
    RunToSinceLastAd(run, 30.0f);
    Request r = Ask(run, "popup_win", false);
    EXPECT_TRUE(r.closed);
    EXPECT_FALSE(r.asked);
}

TEST(VelmoBridgeTest, AnIntervalOfZeroLetsEveryRequestThrough) {
    ServiceRun run;
    run.root->gameConfig->remoteConfig.interTimestep = 0;
    // Asked straight after the start, when the usual interval would refuse it and no ad has
    // loaded.
    Request r = Ask(run, "popup_gift");
    EXPECT_TRUE(r.asked);
    EXPECT_TRUE(r.closed) << "nothing is loaded yet: the manager runs the callback at once";
}

TEST(VelmoBridgeTest, BannerHeightAndFlags) {
    ServiceRun run;
    // The height is the same before any call, and again after the banner has been hidden and
    // shown.
    EXPECT_EQ(run.bridge->GetBannerHeightInPixels(), 150.0f);
    run.bridge->HideBanner();
    EXPECT_FALSE(run.bridge->canShowBanner);
    EXPECT_FALSE(run.bridge->IsShowingBanner());
    run.bridge->ShowBanner();
    EXPECT_TRUE(run.bridge->canShowBanner);
    EXPECT_TRUE(run.bridge->IsShowingBanner());
    EXPECT_EQ(run.bridge->GetBannerHeightInPixels(), 150.0f);
}

TEST(VelmoBridgeTest, RateGameOpensTheStorePageOfThisApp) {
    ServiceRun run;
    LocalAppServices& app = ServicesModule::Get().localApp();
    run.bridge->RateGame();
    std::string expected = "market://details?id=" + run.settings().applicationIdentifier;
    EXPECT_EQ(run.bridge->url, expected);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0], expected);
    EXPECT_TRUE(run.bridge->HasInternet());
    // The answer follows the network mode at once, with no frame in between.
    ServicesModule::Get().systemConnectivity().SetMode(NetworkMode::Offline);
    EXPECT_FALSE(run.bridge->HasInternet());
}

}  // namespace
}  // namespace ph
