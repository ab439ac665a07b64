/*
 * Takes the home screen through the consent flow with a local client and checks when the form
 * shows, how the choice is kept and what happens when the update fails. The requirement is set
 * after the launch has loaded home but before time advances, because the flow does its work during
 * the following second. While the form is up it keeps taps from the home screen, yet ads go on
 * loading behind it. The choice is written to the preference store, so a later launch on the same
 * store finds it.
 */
#include "services/consent/GDPRScript.h"

#include <gtest/gtest.h>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalConsentClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "support/ServiceLaunch.h"

namespace ph {
namespace {

using test::ServiceLaunch;

class GDPRScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { PreferenceStore::OpenCurrentInMemory(); }
    void TearDown() override { PreferenceStore::CloseCurrent(); }
};

// The home screen, which carries the consent flow, where consent is (or is not) required.
// A player who has seen the opening story: home stays home (set before the
// launch, which loads the home scene).
struct StorySeen {
    StorySeen() { UserData::isCutSceneCompleted(true); }
};

// The base order matters: StorySeen writes its flag first, and ServiceLaunch, built second, then
// loads home with the flag in place.
struct Home : StorySeen, ServiceLaunch {
    explicit Home(bool required) : ServiceLaunch(SceneType::home, true) {
        services().localConsent().SetConsentRequired(required);
    }
    LocalConsentClient& consent() { return services().localConsent(); }
};

TEST_F(GDPRScriptTest, TheFormShowsOnlyWhereConsentIsRequiredAndHoldsNothingBack) {
    struct Case {
        bool required;
        ConsentStatus status;
    };
    for (Case c : {Case{false, ConsentStatus::NotRequired}, Case{true, ConsentStatus::Required}}) {
        SCOPED_TRACE(c.required);
        // A new store for each case keeps a choice or a status from elsewhere out of the result.
        PreferenceStore::OpenCurrentInMemory();
        Home home(c.required);
        home.harness.Advance(1.0f);
        EXPECT_EQ(home.consent().consentStatus(), c.status);
        EXPECT_EQ(home.consent().formShowing(), c.required);
        EXPECT_EQ(home.IsActive("LocalConsentForm/Panel/ButtonAccept"), c.required);
        EXPECT_EQ(home.IsActive("LocalConsentForm/Panel/ButtonDecline"), c.required);

        // The form covers the home screen: the play button cannot be reached.
        home.Tap("ButtonPlay");
        home.harness.Advance(1.0f);
        // The scene tells whether the tap got through: with the form up the game is still at home
        // a second later, without it the play scene has been reached.
        EXPECT_EQ(home.scene(), c.required ? SceneType::home : SceneType::play);
        // The ads load all the same.
        const std::string& inter = home.services().settings().interstitialAdUnitId;
        // Where consent is not required, this wait already happens in the play scene, because the
        // tap above has left home.
        EXPECT_TRUE(home.RunUntil(
            [&] { return home.services().localAds().IsInterstitialReady(inter); }, 4.0f));
    }
}

TEST_F(GDPRScriptTest, TheChoiceIsKeptAndTheFormDoesNotComeBack) {
    struct Case {
        const char* button;
        ConsentChoice choice;
    };
    for (Case c : {Case{"ButtonAccept", ConsentChoice::Accepted},
                   Case{"ButtonDecline", ConsentChoice::Declined}}) {
        SCOPED_TRACE(c.button);
        PreferenceStore::OpenCurrentInMemory();
        {
            // The launch ends with this block while the store stays open, so the next launch
            // starts with the choice on record.
            Home home(true);
            ASSERT_TRUE(home.RunUntil([&] { return home.consent().formShowing(); }, 1.0f));
            home.Tap(std::string("LocalConsentForm/Panel/") + c.button);
            EXPECT_FALSE(home.consent().formShowing());
            EXPECT_EQ(home.consent().consentStatus(), ConsentStatus::Obtained);
            EXPECT_EQ(PreferenceStore::Current().GetInt(LocalConsentClient::keyChoice, 0),
                      static_cast<int>(c.choice));
            home.harness.Advance(1.0f);
            EXPECT_FALSE(home.consent().formShowing()) << "a fresh form is loaded, not shown";
            // formsShown counts showings and not loads, so the fresh form loaded after the choice
            // leaves it at 1.
            EXPECT_EQ(home.consent().formsShown(), 1);
        }
        // Consent is still set as required here, so it is the stored choice that keeps the form
        // away.
        Home next(true);
        next.harness.Advance(1.0f);
        EXPECT_EQ(next.consent().consentStatus(), ConsentStatus::Obtained);
        EXPECT_FALSE(next.consent().formShowing());
        EXPECT_EQ(next.consent().choice(), c.choice);
    }
}

TEST_F(GDPRScriptTest, AFailedUpdateIsLoggedAndTheGameGoesOnWithoutAForm) {
    // Consent is required so that a form would be due; otherwise its absence would say nothing
    // about the failed update.
    Home home(true);
    // Has to be called before time advances, ahead of the update it is meant to break.
    home.consent().FailNextUpdate();
    home.harness.Advance(1.0f);
    EXPECT_FALSE(home.consent().formShowing());
    EXPECT_TRUE(home.harness.log().Contains(LogLevel::Error, "Network error"));
    home.Tap("ButtonPlay");
    home.harness.Advance(1.0f);
    // Reaching play shows that nothing is left covering the home screen after the error.
    EXPECT_EQ(home.scene(), SceneType::play);
}

}  // namespace
}  // namespace ph
