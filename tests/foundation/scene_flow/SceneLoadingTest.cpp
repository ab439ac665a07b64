#include "foundation/scene_flow/SceneLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/currency/FlyCurrencyManager.h"
#include "foundation/fx/ClickFxController.h"
#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/AppOpenAdGate.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiRect.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// An app-open ad that is ready whenever the test says so and stays on
// screen until the test closes it.
class FakeAppOpenAd : public AppOpenAdGate {
  public:
    bool ready = false;
    int shows = 0;
    float shownAt = -1.0f;
    std::function<void()> close;

    bool IsReadyToShow() override { return ready; }
    bool DoShow(std::function<void()> whenClosed) override {
        if (!ready) return false;
        ++shows;
        shownAt = Time::time();
        close = std::move(whenClosed);
        return true;
    }
};

class InstalledAd {
  public:
    explicit InstalledAd(AppOpenAdGate* gate) { AppOpenAdGate::Install(gate); }
    ~InstalledAd() { AppOpenAdGate::Install(nullptr); }
};

int ActiveScene() {
    return SceneManager::Get().activeBuildIndex();
}

template <class T>
int CountEverywhere() {
    auto& scenes = SceneManager::Get();
    return static_cast<int>(scenes.active().FindComponents<T>(true).size() +
                            scenes.kept().FindComponents<T>(true).size());
}

TEST(SceneLoadingTest, PercentIsTheShareOfReadyProgressHeldBelow100) {
    struct Case {
        float progress;
        int percent;
    };
    for (Case c : {Case{0.0f, 0}, Case{0.09f, 10}, Case{0.45f, 50}, Case{0.6f, 66},
                   Case{0.899f, 99}, Case{0.9f, 99}, Case{1.0f, 99}, Case{-0.1f, 0}}) {
        EXPECT_EQ(SceneLoading::PercentShown(c.progress), c.percent) << c.progress;
    }
    EXPECT_EQ(SceneLoading::PercentText(50), "Loading... 50%");
}

TEST(SceneLoadingTest, StartUpGoesFromSplashToHomeWithOneOfEachLongLivedManager) {
    HeadlessHarness harness;
    UserData::isCutSceneCompleted(true);  // home does not hand over to the story
    ASSERT_TRUE(harness.LoadScene(SceneType::splash));
    harness.Advance(0.95f);
    EXPECT_EQ(ActiveScene(), SceneType::splash) << "the splash shows for a second";
    harness.Advance(0.15f);
    // No app-open ad: home follows as soon as the loading scene is ready.
    EXPECT_EQ(ActiveScene(), SceneType::home);
    harness.Step(1);
    EXPECT_NE(harness.Find("ButtonPlay"), nullptr);
    // Splash, loading and home each carry the managers; only the first stay.
    EXPECT_EQ(CountEverywhere<SoundManager>(), 1);
    EXPECT_EQ(CountEverywhere<FlyCurrencyManager>(), 1);
    EXPECT_EQ(CountEverywhere<ClickFxController>(), 1);
    ASSERT_NE(FlyCurrencyManager::instance, nullptr);
    EXPECT_TRUE(SceneManager::IsKeptScene(FlyCurrencyManager::instance->object()->scene()));
    ASSERT_NE(ClickFxController::instance, nullptr);
    EXPECT_TRUE(SceneManager::IsKeptScene(ClickFxController::instance->object()->scene()));

    // Play covers the screen, then opens the play scene.
    harness.Advance(1.0f);
    UiRect* play = harness.Get<UiRect>("ButtonPlay");
    ASSERT_NE(play, nullptr);
    Input::QueueTap(play->ScreenCenter());
    harness.Advance(0.45f);
    EXPECT_EQ(ActiveScene(), SceneType::home);
    ASSERT_NE(FadeController::Instance, nullptr);
    EXPECT_GT(FadeController::Instance->imageFade->alpha(), 0.7f);
    harness.Advance(0.15f);
    EXPECT_EQ(ActiveScene(), SceneType::play);
}

TEST(SceneLoadingTest, HomeIsOnScreenInTheFrameTheSplashSecondEnds) {
    HeadlessHarness harness;
    UserData::isCutSceneCompleted(true);
    ASSERT_TRUE(harness.LoadScene(SceneType::splash));
    harness.Step(1);  // the splash's first frame starts its second
    const float start = Time::time();
    // The loading scene is built during the splash's second, so nothing is
    // left to wait a frame for once it is over.
    while (Time::time() - start + 1e-4f < SceneLoading::kStartDelaySeconds) {
        ASSERT_EQ(ActiveScene(), SceneType::splash) << "at " << Time::time() - start << " s";
        harness.Step(1);
    }
    EXPECT_EQ(ActiveScene(), SceneType::home) << "at " << Time::time() - start << " s";
}

TEST(SceneLoadingTest, WithAnAdReadyTheBarHoldsAt99UntilTheAdHasClosed) {
    HeadlessHarness harness;
    FakeAppOpenAd ad;
    ad.ready = true;
    InstalledAd installed(&ad);
    ASSERT_TRUE(harness.LoadScene(SceneType::splash));
    SceneLoading* loading = harness.Get<SceneLoading>("SceneLoading");
    ASSERT_NE(loading, nullptr);
    TextLabel* text = loading->textPercent.get();
    Image* bar = loading->loadValueImage.get();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);

    // Frame by frame, the text shows the progress the routine read in that
    // frame: the progress the background load had reached before it.
    float readyAt = -1.0f;
    std::vector<int> percents;
    for (int frame = 0; frame < 60 * 8 && ad.shows == 0; ++frame) {
        float before = loading->asyncOperation ? loading->asyncOperation->progress() : -1.0f;
        harness.Step(1);
        ASSERT_EQ(ActiveScene(), SceneType::splash) << "no switch while the ad waits";
        if (before < 0.0f) continue;
        EXPECT_EQ(text->text, SceneLoading::PercentText(SceneLoading::PercentShown(before)));
        percents.push_back(SceneLoading::PercentShown(before));
        if (before >= 0.9f && readyAt < 0.0f) readyAt = Time::time();
    }
    ASSERT_EQ(ad.shows, 1);
    ASSERT_GE(readyAt, 0.0f);
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);
    EXPECT_EQ(percents.back(), 99);
    // Ready about a second after start, so the ad waits 2 s more.
    EXPECT_NEAR(ad.shownAt - readyAt, SceneLoading::kAdDelaySeconds, 0.05f);
    EXPECT_EQ(text->text, "Loading... 99%");
    EXPECT_NEAR(bar->fillAmount, 1.0f, 1e-4f);

    harness.Advance(3.0f);  // the ad is on screen: nothing moves on
    EXPECT_EQ(ActiveScene(), SceneType::splash);
    EXPECT_EQ(text->text, "Loading... 99%");

    ad.close();
    EXPECT_EQ(text->text, "Loading... 100%");
    harness.Step(1);
    EXPECT_EQ(ActiveScene(), SceneType::home);
}

TEST(SceneLoadingTest, APlainSplashLoadsTheLoadingSceneAfterOneSecond) {
    HeadlessHarness harness({.extraAssetRoots = {test::FixturesRoot() / "screens"}});
    UserData::isCutSceneCompleted(true);  // home does not hand over to the story
    ASSERT_TRUE(harness.LoadScenePath("scenes/plain_splash"));
    harness.Advance(0.95f);
    EXPECT_NE(harness.Find("PlainSplash"), nullptr);
    harness.Advance(0.1f);
    EXPECT_EQ(ActiveScene(), SceneType::home) << "through the loading scene";
}

}  // namespace
}  // namespace ph
