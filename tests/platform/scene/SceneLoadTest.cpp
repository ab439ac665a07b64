/*
 * Checks how scenes replace one another: a load asked for between frames takes effect in the next
 * step, a background load stops short until it may activate, and a repeated load starts from
 * untouched objects. The tests tell old objects from new through handles that turn false on
 * destruction, through pointer identity and through the recorders' static journal. The fixture
 * adds the fixture assets as an extra root, while the last test runs on a plain harness with the
 * shipped play scene.
 */
#include <gtest/gtest.h>

#include "foundation/scene_flow/SceneType.h"
#include "level_ui/UIManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoadOperation.h"
#include "platform/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::LifecycleRecorder;

class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override { LifecycleRecorder::Journal().clear(); }
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "core"}}};
};

TEST_F(SceneLoadTest, ALoadAskedDuringAFrameKeepsKeptObjectsAndDropsTheRest) {
    ASSERT_TRUE(harness.LoadScenePath("scenes/start"));
    harness.Step(1);
    SceneObject* keeper = harness.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    SceneObject::KeepAcrossLoads(keeper);
    // A handle rather than a raw pointer, because the object is expected to be gone later and must
    // still be testable then.
    Handle<SceneObject> pin(harness.Find("Level/Pin"));
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->position().y, 2);

    harness.engine().scenes().LoadScene(SceneType::home);
    EXPECT_TRUE(pin) << "the load waits for the end of the frame";
    // Drops what the start scene recorded so far, leaving only the entries of the switch itself.
    LifecycleRecorder::Journal().clear();
    harness.Step(1);
    EXPECT_FALSE(pin);
    // The same address, not merely the same name: the kept object is carried over and not rebuilt.
    EXPECT_EQ(harness.Find("Keeper"), keeper);
    EXPECT_NE(harness.Find("Row00/Cell00"), nullptr);
    auto& journal = LifecycleRecorder::Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "level.destroy-unloading"), journal.end());
    // The kept object must not even be told of an unload; a find that reaches the end means the
    // entry is absent.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keeper.destroy-unloading"), journal.end());
    EXPECT_EQ(harness.engine().scenes().activeBuildIndex(), SceneType::home);
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(harness.LoadScene(SceneType::splash));
    auto op = harness.engine().scenes().LoadSceneAsync("home");
    ASSERT_NE(op, nullptr);
    // Must be set before the frames run, otherwise the scene would switch as soon as it is ready.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // The limit of 300 frames turns a load that never gets to 0.9 into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 300 && op->progress() < 0.9f; ++i) {
        harness.Step(1);
        seen.push_back(op->progress());
    }
    // Reading the document and building its 800 objects are separate steps
    // of real work, spread over frames by a time budget.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Ten more frames with nothing left to load show that the operation is held and not just slow.
    harness.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(harness.engine().scenes().activeBuildIndex(), SceneType::splash);

    op->allowSceneActivation = true;
    harness.Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(harness.engine().scenes().activeBuildIndex(), SceneType::home);
    EXPECT_NE(harness.Find("Row39/Cell19"), nullptr);
}

// A scene is built from its file once; every load plays a fresh copy whose
// references between its roots point into the copy, whatever the last play
// did to its own objects.
TEST(SceneCopyTest, EachLoadOfTheShippedPlaySceneIsAFreshCopy) {
    HeadlessHarness harness;
    ASSERT_TRUE(harness.LoadScene(SceneType::play));
    harness.Step(1);
    UIManager* first = UIManager::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->goPopupWin);
    // Leaves two marks on this copy, an active popup and a new name, which the next load must not
    // show.
    first->goPopupWin->SetActive(true);
    first->goPopupWin->SetName("ChangedByThePlay");

    ASSERT_TRUE(harness.LoadScene(SceneType::play));
    harness.Step(1);
    UIManager* second = UIManager::instance.get();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->goPopupWin);
    // A reference still aimed at the objects the copies are made from, or at the previous copy,
    // would report another scene here.
    EXPECT_EQ(second->goPopupWin->scene(), &harness.engine().scenes().active());
    EXPECT_NE(second->goPopupWin->name(), "ChangedByThePlay");
    EXPECT_FALSE(second->goPopupWin->activeSelf());
}

}  // namespace
}  // namespace ph
