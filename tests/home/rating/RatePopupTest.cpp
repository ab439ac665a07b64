// The rating popup of the shipped home screen: opening, choosing stars,
// confirming with and without the store review, closing, and a second
// confirmation in one run.

#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "home/HomeVisit.h"
#include "home/rating/RatePopup.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalReviewClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ph {
namespace {

using test::HomeVisit;

class RatePopupTest : public ::testing::Test {
  protected:
    // The visit is a member and so exists before SetUp runs, which lets the level be stored before
    // home opens. Level 14 comes back in the expected event texts. A failed ASSERT in SetUp keeps
    // the test body from running.
    void SetUp() override {
        UserData::level(14);
        ASSERT_TRUE(visit.Open());
    }
    // Through the settings popup's rate button, as a player reaches it.
    void OpenRating() {
        // The settings popup stays open underneath the rating popup. A test that opens the rating
        // twice by this path has to close the settings first. The helper returns void because
        // ASSERT_TRUE needs that, and a failure ends the helper but not the calling test.
        ASSERT_TRUE(visit.Tap("ButtonSetting"));
        visit.harness.Advance(0.5f);
        ASSERT_TRUE(visit.Tap("ButtonRateUs"));
        visit.harness.Advance(0.5f);
        ASSERT_TRUE(visit.Active("PopupRate"));
    }
    RatePopup* popup() { return visit.harness.Get<RatePopup>("PopupRate"); }
    // A star counts as lit when its image shows the very sprite the popup holds as sprtEnable. The
    // pointers are compared, so a different sprite that looks the same would not count.
    int LitStars() {
        int lit = 0;
        for (const Handle<Button>& star : popup()->listButtons) {
            const Image* image = star->object()->GetComponent<Image>();
            if (image->spriteOrNull() == popup()->sprtEnable.get()) ++lit;
        }
        return lit;
    }
    bool OkInteractable() { return popup()->btnOk->interactable; }
    LocalReviewClient& review() { return ServicesModule::Get().localReview(); }
    bool Logged(const std::string& text) {
        return visit.harness.log().Contains(LogLevel::Info, text);
    }

    HomeVisit visit;
};

TEST_F(RatePopupTest, OpensUnlitWithConfirmDisabledAndAStarLightsUpToItself) {
    OpenRating();
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(OkInteractable());
    EXPECT_TRUE(Logged("eventname: rate_show\nlevel: 14"));
    ASSERT_TRUE(visit.Tap("Star3"));
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(popup()->ratedStar, 3);
    EXPECT_TRUE(OkInteractable());
    // Going down from three stars to one must put out stars 2 and 3, so the lit stars follow the
    // latest tap and not the highest one.
    ASSERT_TRUE(visit.Tap("Star1"));
    EXPECT_EQ(LitStars(), 1);
}

TEST_F(RatePopupTest, ConfirmingSubmitsAndOnlyFourOrFiveStarsLaunchTheStoreReview) {
    struct Case {
        const char* star;
        int stars;
        bool launched;
    } cases[] = {{"Star4", 4, true}, {"Star5", 5, true}, {"Star3", 3, false}, {"Star1", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // The rows share one visit, so the previous confirmation has left this flag set. Without
        // the reset, the check after confirming would pass even if nothing had been submitted.
        UserData::isUserRateSubmitted(false);
        // Launches pile up over the rows, so the difference is what counts. After Star4 and Star5
        // the total is 2, and Star3 must leave it there: 2 - 2 = 0.
        const size_t launchesBefore = review().launches().size();
        OpenRating();
        visit.harness.Advance(0.5f);  // the review information has come back
        ASSERT_TRUE(visit.Tap(c.star));
        ASSERT_TRUE(visit.Tap("ButtonRateOk"));
        EXPECT_FALSE(visit.Active("PopupRate")) << "closed at once";
        EXPECT_TRUE(UserData::isUserRateSubmitted());
        EXPECT_TRUE(
            Logged("eventname: rate_confirm_" + std::to_string(c.stars) + "_star\nlevel: 14"));
        visit.harness.Advance(1.0f);  // the store answers after the popup has gone
        EXPECT_EQ(review().launches().size() - launchesBefore, c.launched ? 1u : 0u);
        if (c.launched) {
            EXPECT_EQ(review().launches().back().error, ReviewErrorCode::NoError);
            EXPECT_TRUE(Logged("StartShowRating end"));
        }
        // The rating was opened from the settings popup, which is still showing. Closing it brings
        // back the state from which OpenRating starts in the next row.
        ASSERT_TRUE(visit.Tap("ButtonCloseSetting"));
        visit.harness.Advance(0.5f);
    }
}

TEST_F(RatePopupTest, ClosingWithoutAChoiceLogsZeroAndAsksForTheInterstitial) {
    visit.harness.Advance(12.0f);  // past the interval between interstitials
    OpenRating();
    ASSERT_TRUE(visit.Tap("ButtonCloseRate"));
    visit.harness.Advance(0.5f);
    EXPECT_FALSE(visit.Active("PopupRate"));
    EXPECT_TRUE(Logged("eventname: rate_close_popup\nlevel: 14\nvalue: 0"));
    EXPECT_FALSE(UserData::isUserRateSubmitted()) << "closing is no rating";
    bool asked = false;
    // Looks for the request to show an ad, not for an ad on screen. Kind and placement must both
    // match, so a mere load or another popup's interstitial does not count.
    for (const LocalAdNetwork::Request& r : ServicesModule::Get().localAds().requests()) {
        if (r.kind == LocalAdNetwork::Request::Kind::Show && r.placement == "popup_rate_close") {
            asked = true;
        }
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(review().launches().empty());
}

TEST_F(RatePopupTest, ASecondConfirmationLaunchesWithFreshReviewInformation) {
    OpenRating();
    visit.harness.Advance(0.5f);
    ASSERT_TRUE(visit.Tap("Star5"));
    ASSERT_TRUE(visit.Tap("ButtonRateOk"));
    visit.harness.Advance(1.0f);
    // Opens the popup directly, without the settings. It has to open even though a rating was
    // already submitted in this run, as the automatic prompt's conditions do not apply to this
    // call.
    visit.home()->ShowRate();
    visit.harness.Advance(0.5f);
    ASSERT_TRUE(visit.Tap("Star5"));
    ASSERT_TRUE(visit.Tap("ButtonRateOk"));
    visit.harness.Advance(1.0f);
    ASSERT_EQ(review().launches().size(), 2u);
    EXPECT_EQ(review().launches()[1].error, ReviewErrorCode::NoError);
    // Differing ids show that the second launch did not reuse the information spent by the first
    // one.
    EXPECT_NE(review().launches()[1].infoId, review().launches()[0].infoId);
    EXPECT_EQ(review().requests().size(), 2u) << "the used information was asked for again";
}

TEST_F(RatePopupTest, AFailedRequestIsAskedAgainBeforeTheLaunch) {
    // The failure is set up before the popup opens, because opening is what sends the first
    // request.
    review().FailNextRequest(ReviewErrorCode::InvalidRequest);
    OpenRating();
    visit.harness.Advance(0.5f);
    EXPECT_TRUE(visit.harness.log().Contains(LogLevel::Warning,
                                             "RATErequestFlowOperation.Error: InvalidRequest"));
    ASSERT_TRUE(visit.Tap("Star4"));
    ASSERT_TRUE(visit.Tap("ButtonRateOk"));
    visit.harness.Advance(1.0f);
    ASSERT_EQ(review().requests().size(), 2u);
    ASSERT_EQ(review().launches().size(), 1u);
    // Index 0 is the failed request and index 1 the repeated one. The launch must carry the id of
    // the repeat, and the single launch above shows that the failed attempt did not start one of
    // its own.
    EXPECT_EQ(review().launches()[0].infoId, review().requests()[1].infoId);
    EXPECT_EQ(review().launches()[0].error, ReviewErrorCode::NoError);
}

}  // namespace
}  // namespace ph
