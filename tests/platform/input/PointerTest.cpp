#include <gtest/gtest.h>

#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// What an update saw of the pointer, frame by frame.
class PointerLog : public Component {
  public:
    struct Frame {
        bool down, held, up, worldHeld;
    };
    std::vector<Frame> frames;
    void OnUpdate() override {
        frames.push_back({Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(),
                          Input::WorldPointerHeld()});
    }
};

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(harness.LoadScenePath("scenes/empty")); }
    PointerLog* NewLog() { return SceneObject::Create("Log")->AddComponent<PointerLog>(); }
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "ui"}}};
};

// A click quicker than a frame still shows as down in one frame and up in
// the next, so every reader sees both.
TEST_F(PointerTest, AClickBetweenTwoFramesIsSeenAsDownThenUp) {
    PointerLog* log = NewLog();
    harness.Step(1);
    Input::QueueMove({100, 200});
    Input::QueuePress({100, 200});
    Input::QueueRelease({120, 210});
    Input::QueuePress({500, 500});  // a second click waits its turn
    harness.Step(4);
    ASSERT_EQ(log->frames.size(), 5u);
    auto at = [&](size_t i) { return log->frames[i]; };
    EXPECT_TRUE(at(1).down && at(1).held && !at(1).up);
    EXPECT_TRUE(!at(2).down && !at(2).held && at(2).up);
    EXPECT_TRUE(at(3).down && at(3).held);
    EXPECT_TRUE(!at(4).down && at(4).held && !at(4).up);
    EXPECT_FLOAT_EQ(Input::PointerScreenPosition().x, 500.0f);
}

// A finger still down when a scene is replaced belongs to the old scene: the
// new scene's world does not see it (no pin pulled by the tap on Play).
TEST_F(PointerTest, APressHeldThroughASceneLoadIsNotTheNewWorlds) {
    Input::QueuePress({540, 960});
    harness.Step(1);
    EXPECT_TRUE(Input::WorldPointerHeld());
    ASSERT_TRUE(harness.LoadScenePath("scenes/empty"));
    PointerLog* log = NewLog();
    harness.Step(2);
    EXPECT_TRUE(log->frames.back().held);
    EXPECT_FALSE(log->frames.back().worldHeld);
    Input::QueueRelease({540, 960});
    Input::QueuePress({540, 960});
    harness.Step(2);
    EXPECT_TRUE(log->frames.back().worldHeld);  // a new press is the world's again
}

}  // namespace
}  // namespace ph
