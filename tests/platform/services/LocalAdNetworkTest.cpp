/*
 * Checks the local ad network's timing, error codes and event order without a real ad service.
 * NetworkRun sets short fixed delays, subscribes to the three ad formats and turns what arrives
 * into text such as "loaded" plus the unit, so a test compares lists of strings. Time passes only
 * through Step, which runs a harness frame and then ticks the network. A test starts the network,
 * clears the noted events, makes its calls and steps far enough for the answers, which must never
 * arrive inside the call itself.
 */
#include "platform/services/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// 86 characters, the length the network accepts; the start test shows that 85, or a "!" in the
// last place, is refused.
const std::string kKey(86, 'k');
// The units are sixteen characters with lower-case letters; the load test uses one with capitals
// as its malformed unit.
const std::string kInter = "00000000000000aa";
const std::string kReward = "00000000000000bb";
const std::string kBanner = "00000000000000cc";

HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "services"};
    return options;
}

// A local network of its own settings in a headless run, brought forward
// after every frame, with every event it sends written down as text.
struct NetworkRun {
    HeadlessHarness harness{Options()};
    ServiceSettings settings;
    // Read through the callback given to the network, so a test can change it in the middle of a
    // run.
    bool reachable = true;
    std::unique_ptr<LocalAdNetwork> ads;
    std::vector<std::string> events;
    bool inCall = false;  // a handler that runs while this is set ran from inside a call

    // The delays are set here so that the waits in the tests can be worked out from them and do
    // not depend on the defaults.
    explicit NetworkRun(const std::function<void(ServiceSettings&)>& adjust = {}) {
        harness.LoadScenePath("scenes/play");
        settings.adInitDelaySeconds = 0.5f;
        settings.interstitialLatencySeconds = 1.0f;
        settings.rewardedLatencySeconds = 1.0f;
        settings.bannerLatencySeconds = 1.0f;
        settings.interstitialCountdownSeconds = 3.0f;
        settings.rewardedCountdownSeconds = 4.0f;
        settings.bannerRefreshSeconds = 10.0f;
        // Applied after the fixed values and before the network is built, so a test's own values
        // win.
        if (adjust) adjust(settings);
        ads = std::make_unique<LocalAdNetwork>(settings, [this] { return reachable; });
        ads->SubscribeInitialized([this] { Note("initialized"); });
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            // A fresh set for each format, because it is moved into the network at the end of the
            // turn. The handlers capture this object, so it must stay where it was built.
            AdEventHandlers h;
            h.loaded = [this](const std::string& u, const AdInfo&) { Note("loaded " + u); };
            h.loadFailed = [this](const std::string& u, const AdErrorInfo& e) {
                Note("loadFailed " + u + " " + std::to_string(e.code));
            };
            h.displayed = [this](const std::string& u, const AdInfo&) { Note("displayed " + u); };
            h.displayFailed = [this](const std::string& u, const AdErrorInfo& e, const AdInfo&) {
                Note("displayFailed " + u + " " + std::to_string(e.code));
            };
            h.clicked = [this](const std::string& u, const AdInfo&) { Note("clicked " + u); };
            h.hidden = [this](const std::string& u, const AdInfo&) { Note("hidden " + u); };
            h.revenuePaid = [this](const std::string& u, const AdInfo& i) {
                // Adds the format name to the unit, as in "revenue <unit> INTER", so a wrong
                // format fails the comparison as well.
                Note("revenue " + u + " " + i.adFormat);
            };
            h.rewardReceived = [this](const std::string& u, const AdReward&, const AdInfo&) {
                Note("reward " + u);
            };
            ads->Subscribe(f, std::move(h));
        }
    }
    void Note(const std::string& e) {
        EXPECT_FALSE(inCall) << e << " was sent from inside the call";
        events.push_back(e);
    }
    // The frame runs before the tick, so a tap handled in that frame is already known to the
    // network when it sends its events.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.Step(1);
            ads->Tick();
        }
    }
    // Counts 60 frames to the second and rounds to the nearest: 0.4 gives 24 frames and 1.1 gives
    // 66.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs `call` the way game code would; no handler may run inside it.
    void Call(const std::function<void()>& call) {
        inCall = true;
        call();
        inCall = false;
    }
    bool Saw(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    // Waits 0.6 seconds for a start that takes 0.5. The "initialized" event stays in the list,
    // which is why tests clear it before they compare.
    void Start() {
        ads->SetSdkKey(kKey);
        Call([&] { ads->Initialize(); });
        Seconds(settings.adInitDelaySeconds + 0.1f);
    }
};

TEST(LocalAdNetworkTest, ItStartsAfterItsDelayOnlyWithAWellFormedKey) {
    NetworkRun run;
    run.ads->SetSdkKey(kKey);
    run.Call([&] { run.ads->Initialize(); });
    // 0.4 seconds is still short of the 0.5 delay and the next 0.2 pass it, so the start is pinned
    // between the two.
    run.Seconds(0.4f);
    EXPECT_FALSE(run.ads->IsInitialized());
    run.Seconds(0.2f);
    EXPECT_TRUE(run.ads->IsInitialized());
    EXPECT_EQ(run.events, std::vector<std::string>{"initialized"});

    for (std::string bad : {std::string(), std::string(85, 'k'), std::string(85, 'k') + "!"}) {
        NetworkRun other;
        other.ads->SetSdkKey(bad);
        other.ads->Initialize();
        // Four times the start delay, so a network that was merely late would have been noticed.
        other.Seconds(2.0f);
        EXPECT_FALSE(other.ads->IsInitialized()) << "key \"" << bad << "\"";
        EXPECT_TRUE(other.events.empty());
        EXPECT_TRUE(other.harness.log().Contains(LogLevel::Error, "SDK key"));
    }
}

TEST(LocalAdNetworkTest, LoadsAnswerAfterTheirLatencyAsTheSettingsSay) {
    struct Case {
        const char* what;
        AdFill fill;
        bool reachable;
        std::string unit;
        std::string expected;
    };
    const Case cases[] = {
        {"fill", AdFill::Fill, true, kInter, "loaded " + kInter},
        {"fail_display loads", AdFill::FailDisplay, true, kInter, "loaded " + kInter},
        {"nofill", AdFill::NoFill, true, kInter, "loadFailed " + kInter + " 204"},
        {"no network", AdFill::Fill, false, kInter, "loadFailed " + kInter + " -1009"},
        {"a malformed unit", AdFill::Fill, true, "0000000000000AAA",
         "loadFailed 0000000000000AAA -5001"},
    };
    for (const Case& c : cases) {
        NetworkRun run;
        run.Start();
        run.events.clear();
        // Changed after the start, so only the load meets the missing network and not the
        // initialization.
        run.reachable = c.reachable;
        run.ads->SetFill(AdFormat::Interstitial, c.fill);
        run.Call([&] { run.ads->LoadInterstitial(c.unit); });
        // Only well-formed units are held to the latency; a malformed one may be refused sooner,
        // as long as it is not from inside the call.
        if (c.unit == kInter) {
            run.Seconds(0.9f);
            EXPECT_TRUE(run.events.empty()) << c.what << ": answered before its latency";
        }
        run.Seconds(0.2f);
        EXPECT_EQ(run.events, std::vector<std::string>{c.expected}) << c.what;
        // Tests whether the expected text begins with "loaded", which "loadFailed" does not, so
        // readiness is checked for failures as well.
        EXPECT_EQ(run.ads->IsInterstitialReady(c.unit), c.expected.rfind("loaded", 0) == 0)
            << c.what;
    }
}

TEST(LocalAdNetworkTest, ShowsThatCannotHappenFailWithTheSdksCodes) {
    NetworkRun run;
    run.Start();
    run.events.clear();
    // Nothing has been loaded yet, so the show is refused with -24 on the next tick.
    run.Call([&] { run.ads->ShowInterstitial(kInter, "p"); });
    run.Step();
    EXPECT_EQ(run.events, std::vector<std::string>{"displayFailed " + kInter + " -24"});

    run.ads->LoadInterstitial(kInter);
    run.ads->LoadRewardedAd(kReward);
    run.Seconds(1.1f);
    run.events.clear();
    // Takes the screen first, so the interstitial asked for next meets an ad that is already
    // showing.
    run.ads->ShowRewardedAd(kReward, "p");
    run.Call([&] { run.ads->ShowInterstitial(kInter, "p"); });
    run.Step();
    EXPECT_TRUE(run.Saw("displayed " + kReward));
    EXPECT_TRUE(run.Saw("displayFailed " + kInter + " -23")) << "one full-screen ad at a time";
    EXPECT_TRUE(run.ads->IsInterstitialReady(kInter)) << "the refused ad is still there";
    // Frees the screen; otherwise the next show would be refused with -23 again and never reach
    // the display failure.
    run.ads->CloseShowingAd();
    run.Step();

    // The ad was loaded before this change, so the outcome is decided when it is shown and not
    // when it is loaded.
    run.ads->SetFill(AdFormat::Interstitial, AdFill::FailDisplay);
    run.events.clear();
    run.Call([&] { run.ads->ShowInterstitial(kInter, "p"); });
    run.Step();
    EXPECT_EQ(run.events, std::vector<std::string>{"displayFailed " + kInter + " -4205"});
    EXPECT_FALSE(run.ads->IsInterstitialReady(kInter)) << "a failed display uses the ad up";
    EXPECT_FALSE(run.ads->showing());
}

TEST(LocalAdNetworkTest, TheCloseButtonAppearsWhenTheCountdownEndsAndATapClosesTheAd) {
    NetworkRun run;
    run.Start();
    run.ads->LoadInterstitial(kInter);
    run.Seconds(1.1f);
    run.events.clear();
    run.Call([&] { run.ads->ShowInterstitial(kInter, "popup_win"); });
    run.Step();
    // The impression is paid right after the display and in the same frame, without waiting for
    // the ad to be closed.
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"displayed " + kInter, "revenue " + kInter + " INTER"}));
    SceneObject* close = run.ads->view().closeButton();
    ASSERT_NE(close, nullptr);
    // The button object exists from the start and is merely inactive, so the pointer taken here
    // can be used again after the countdown.
    EXPECT_FALSE(close->activeSelf());
    EXPECT_EQ(run.ads->view().countdownText(), "Close in 3");
    // Two of the three seconds pass: the text goes from 3 to 1, and closing is still not possible.
    run.Seconds(2.0f);
    EXPECT_EQ(run.ads->view().countdownText(), "Close in 1");
    EXPECT_FALSE(run.ads->showing()->closeAvailable);
    run.Seconds(1.0f);
    EXPECT_TRUE(run.ads->showing()->closeAvailable);
    EXPECT_TRUE(close->activeSelf());

    // The tap is only queued and acts when frames run. It goes through the real input path, unlike
    // CloseShowingAd, which the other tests use.
    Input::QueueTap(UiRect::Of(close)->ScreenCenter());
    run.Step(2);
    EXPECT_TRUE(run.Saw("hidden " + kInter));
    EXPECT_FALSE(run.ads->showing());
    EXPECT_EQ(run.ads->view().fullscreen(), nullptr);
}

TEST(LocalAdNetworkTest, TheFullScreenAdKeepsTapsFromTheGameUnderIt) {
    NetworkRun run;
    SceneObject* canvas = SceneObject::Create("GameCanvas");
    canvas->AddComponent<Canvas>();
    SceneObject* under = SceneObject::Create("GameButton", canvas);
    // Stretched over the whole canvas, so the point in the middle lies on the game's button and,
    // later, on the ad above it.
    UiRect::Of(under)->Stretch();
    under->AddComponent<Image>();
    int gameTaps = 0;
    under->AddComponent<Button>()->onTap.Add([&] { ++gameTaps; });
    // Measured once, so both taps hit the very same point and only the ad makes the difference.
    Vec2 middle = UiRect::Of(under)->ScreenCenter();
    run.Step();

    run.Start();
    run.ads->LoadInterstitial(kInter);
    run.Seconds(1.1f);
    run.ads->ShowInterstitial(kInter, "p");
    run.Step();
    run.events.clear();
    Input::QueueTap(middle);  // on the ad itself
    run.Step(2);
    EXPECT_EQ(gameTaps, 0);
    // The ad takes the tap as a click and stays open: there is no "hidden" event.
    EXPECT_EQ(run.events, std::vector<std::string>{"clicked " + kInter});

    run.ads->CloseShowingAd();
    run.Step();
    Input::QueueTap(middle);
    run.Step(2);
    EXPECT_EQ(gameTaps, 1) << "with the ad gone the game gets its taps again";
}

TEST(LocalAdNetworkTest, ARewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        RewardOutcome outcome;
        float closeAfter;  // seconds after the show
        bool rewarded;
        bool closeAtOnce;
    };
    // The countdown lasts 4 seconds, so 4.2 is past its end and 2.0 is not. With skip the ad can
    // be closed at once, and even a full wait earns nothing.
    const Case cases[] = {
        {"earn, watched", RewardOutcome::Earn, 4.2f, true, false},
        {"earn, closed early by the driver", RewardOutcome::Earn, 2.0f, false, false},
        {"skip", RewardOutcome::Skip, 4.2f, false, true},
    };
    for (const Case& c : cases) {
        NetworkRun run;
        run.Start();
        run.ads->SetRewardOutcome(c.outcome);
        run.ads->LoadRewardedAd(kReward);
        run.Seconds(1.1f);
        run.events.clear();
        run.ads->ShowRewardedAd(kReward, "popup_win_get_ad");
        run.Step();
        EXPECT_EQ(run.ads->showing()->closeAvailable, c.closeAtOnce) << c.what;
        run.Seconds(c.closeAfter);
        // Closes the ad whether or not its button is available, which is how the second case can
        // leave early.
        run.Call([&] { run.ads->CloseShowingAd(); });
        run.Step();
        EXPECT_EQ(run.Saw("reward " + kReward), c.rewarded) << c.what;
        // Must stop the test here if nothing was noted, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(run.events.empty());
        EXPECT_EQ(run.events.back(), "hidden " + kReward) << c.what << ": the reward comes first";
    }
}

TEST(LocalAdNetworkTest, TheBannerStripPaysPerImpressionAndRefreshes) {
    NetworkRun run;
    run.Start();
    run.events.clear();
    run.ads->CreateBanner(kBanner, BannerPosition::BottomCenter);
    run.ads->ShowBanner(kBanner);  // before it has loaded: it appears when it has
    run.Seconds(1.1f);
    // One load and one payment, although the show was asked for before the banner had loaded.
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"loaded " + kBanner, "revenue " + kBanner + " BANNER"}));
    ASSERT_NE(run.ads->view().banner(), nullptr);
    SceneObject* strip = run.ads->view().banner()->FindChild("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(UiRect::Of(strip)->RectSize().y, LocalAdView::kBannerHeight);

    run.events.clear();
    // 10 seconds to the refresh, 1 for the load and 0.1 to spare: long enough for one refresh and
    // too short for a second.
    run.Seconds(run.settings.bannerRefreshSeconds + run.settings.bannerLatencySeconds + 0.1f);
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"loaded " + kBanner, "revenue " + kBanner + " BANNER"}));

    run.ads->HideBanner(kBanner);
    run.Step();
    EXPECT_EQ(run.ads->view().banner(), nullptr);
    run.events.clear();
    // 12 seconds, longer than the 11 a refresh and its load would take, so silence here means that
    // none was started.
    run.Seconds(run.settings.bannerRefreshSeconds + 2.0f);
    EXPECT_TRUE(run.events.empty()) << "a hidden banner is not refreshed";
}

}  // namespace
}  // namespace ph
