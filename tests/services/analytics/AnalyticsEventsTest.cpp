/*
 * Checks each form of analytics call against the event it sends and the debug line it writes. The
 * cases form a table of stored calls with their expected results, and one loop runs them all on a
 * single harness. The event list and the log are shared between cases, so both must be empty
 * before each call.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ServicesModule.h"

namespace ph {
namespace {

using P = AnalyticsParameter;

// Taking the events also removes them, so each case sees only its own.
std::vector<AnalyticsEventRecord> Sent() {
    return ServicesModule::Get().localAnalytics().TakeEvents();
}

TEST(AnalyticsEventsTest, EachOverloadSendsItsParametersAndWritesItsDebugText) {
    struct Case {
        // Holds the call as a function, so that each row can use a different overload and the loop
        // runs them all alike.
        std::function<void()> log;
        AnalyticsEventRecord sent;
        std::string debug;  // empty: no debug line
    };
    // Numbers given to LogEvent travel as text: 3 is sent as "3". LogLevelPlayTime differs: the
    // level becomes the parameter's name and the time an integer, so (12, 95) is sent as "12" =
    // 95.
    const std::vector<Case> cases = {
        {[] { AnalyticsEvents::LogEvent("popup_lose_replay_btn_interact"); },
         {"popup_lose_replay_btn_interact", {}},
         "eventname: popup_lose_replay_btn_interact"},
        {[] { AnalyticsEvents::LogEvent("lose_level", "level", "7"); },
         {"lose_level", {P::Text("level", "7")}},
         "eventname: lose_level\nlevel: 7"},
        {[] { AnalyticsEvents::LogEvent("mother_model_interact_per_time_access", "value", 3); },
         {"mother_model_interact_per_time_access", {P::Text("value", "3")}},
         "eventname: mother_model_interact_per_time_access\nvalue: 3"},
        {[] {
             AnalyticsEvents::LogEvent("ads_inter_fail", "placement", "popup_win", "error_message",
                                       "error_code_NoFill");
         },
         {"ads_inter_fail",
          {P::Text("placement", "popup_win"), P::Text("error_message", "error_code_NoFill")}},
         "eventname: ads_inter_fail\nplacement: popup_win\nerror_message: error_code_NoFill"},
        {[] { AnalyticsEvents::LogEvent("play_level", "level", "cutscene_" + std::to_string(2)); },
         {"play_level", {P::Text("level", "cutscene_2")}},
         "eventname: play_level\nlevel: cutscene_2"},
        {[] { AnalyticsEvents::LogLevelPlayTime(12, 95); },
         {"play_time_level", {P::Integer("12", 95)}},
         ""},
    };
    // Building the table runs none of the calls, so the harness can be made after it, but it must
    // exist before the loop.
    HeadlessHarness harness;
    for (const Case& c : cases) {
        // Drops the lines of the harness start and of the previous case, so the line count below
        // belongs to this call alone.
        harness.log().Clear();
        c.log();
        auto sent = Sent();
        // Exactly one event is allowed, which catches a call that sends twice and makes the index
        // below valid.
        ASSERT_EQ(sent.size(), 1u) << c.sent.name;
        EXPECT_EQ(sent[0], c.sent) << c.sent.name;
        // An empty text demands silence: the case fails if any line at all was logged.
        if (c.debug.empty()) {
            EXPECT_TRUE(harness.log().Lines().empty()) << harness.log().Text();
        } else {
            ASSERT_EQ(harness.log().Lines().size(), 1u) << harness.log().Text();
            EXPECT_EQ(harness.log().Lines()[0].text, c.debug);
        }
    }
}

}  // namespace
}  // namespace ph
