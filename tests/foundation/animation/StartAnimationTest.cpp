#include <gtest/gtest.h>

#include <string>

#include "foundation/utilities/Utilities.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "support/CaseNames.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// The skeleton fixture's figure (tests/fixtures/skeleton): "jump" lasts
// 0.25 s, "blink" 0.5 s, "wave" 1 s; "mother_throw_ball" and "thief_kidnap"
// 0.5 s.
class StartAnimationTest : public ::testing::Test {
  protected:
    HeadlessHarness harness{HarnessOptions{.extraAssetRoots = {test::FixturesRoot() / "skeleton"}}};
    SkeletonPlayer* figure = nullptr;

    void SetUp() override {
        SceneObject* o = harness.Instantiate("templates/figure");
        ASSERT_NE(o, nullptr) << harness.log().Text();
        figure = o->GetComponent<SkeletonPlayer>();
        ASSERT_NE(figure, nullptr);
    }
};

// Every listener a call leaves behind runs on every later completion on the
// same skeleton: completing the second animation runs both callbacks.
TEST_F(StartAnimationTest, EveryListenerRunsOnEveryCompletion) {
    int a = 0, b = 0;
    Utilities::StartAnimation(figure, "jump", false, false, [&] { ++a; });
    harness.Advance(0.3f);
    EXPECT_EQ(a, 1);
    Utilities::StartAnimation(figure, "blink", false, false, [&] { ++b; });
    harness.Advance(0.3f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    harness.Advance(0.3f);  // blink completes
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(figure->CurrentAnimation(0), "blink");

    // Replaced before it ends, the first animation never completes; the
    // second's completion still runs both.
    int c = 0, d = 0;
    SceneObject* other = harness.Instantiate("templates/figure");
    auto* second = other->GetComponent<SkeletonPlayer>();
    Utilities::StartAnimation(second, "wave", false, false, [&] { ++c; });
    Utilities::StartAnimation(second, "jump", false, false, [&] { ++d; });
    harness.Advance(1.5f);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(a, 2);  // listeners belong to their own skeleton
}

// A looping animation calls back at the end of every loop.
TEST_F(StartAnimationTest, LoopingAnimationCallsBackEveryLoop) {
    int calls = 0;
    Utilities::StartAnimation(figure, "jump", true, false, [&] { ++calls; });
    harness.Advance(1.05f);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(figure->state()->GetCurrent(0)->loop());
}

struct ClearCase {
    const char* animation;
    bool isClearTracks;
    bool clears;
};

std::string Described(const ClearCase& c) {
    return std::string(c.animation) + (c.isClearTracks ? ", asked to clear" : "");
}

void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << Described(c) << (c.clears ? ": clears the tracks" : ": keeps the other tracks");
}

class StartAnimationClearTest : public StartAnimationTest,
                                public ::testing::WithParamInterface<ClearCase> {};

// The tracks are cleared when asked, or for a throw or a kidnap whatever was asked.
TEST_P(StartAnimationClearTest, ClearsTracksWhenAskedOrForThrowAndKidnap) {
    const ClearCase& c = GetParam();
    figure->SetAnimation(1, "blink", true);
    figure->AddAnimation(0, "wave", true, 0.0f);
    figure->AddAnimation(0, "jump", false, 0.0f);
    Utilities::StartAnimation(figure, c.animation, false, c.isClearTracks, nullptr);
    EXPECT_EQ(figure->CurrentAnimation(0), c.animation);
    EXPECT_EQ(figure->state()->QueuedCount(0), 0);  // setting a track drops its queue
    EXPECT_EQ(figure->CurrentAnimation(1), c.clears ? "" : "blink") << c.animation;
    EXPECT_EQ(figure->state()->listenerCount(), 0);  // no callback, no listener
}

INSTANTIATE_TEST_SUITE_P(Cases, StartAnimationClearTest,
                         ::testing::Values(ClearCase{"wave", false, false},
                                           ClearCase{"wave", true, true},
                                           ClearCase{"mother_throw_ball", false, true},
                                           ClearCase{"thief_kidnap", false, true},
                                           ClearCase{"jump", true, true},
                                           ClearCase{"blink", false, false}),
                         [](const auto& param) { return test::CaseName(Described(param.param)); });

// A name the skeleton lacks is a warning; nothing is cleared, no listener
// is left, and what played goes on.
TEST_F(StartAnimationTest, MissingAnimationWarnsAndChangesNothing) {
    figure->SetAnimation(0, "wave", true);
    figure->SetAnimation(1, "blink", true);
    harness.log().Clear();
    bool called = false;
    Utilities::StartAnimation(figure, "mother_throw_missing", false, true, [&] { called = true; });
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "mother_throw_missing"))
        << harness.log().Text();
    EXPECT_EQ(figure->CurrentAnimation(0), "wave");
    EXPECT_EQ(figure->CurrentAnimation(1), "blink");
    EXPECT_EQ(figure->state()->listenerCount(), 0);
    harness.Advance(1.1f);
    EXPECT_FALSE(called);

    Utilities::StartAnimation(nullptr, "wave", false, false, [&] { called = true; });
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "no skeleton"));
}

}  // namespace
}  // namespace ph
