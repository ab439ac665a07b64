/*
 * Checks the order in which components are told of creation, enabling, start, update, disabling,
 * destruction and quit, and that reparenting and lookups agree with the object tree. Recorder
 * components append entries such as "root.create" to one static journal; a test steps the headless
 * harness by frames, takes the journal and compares it with the sequence it expects. The journal
 * outlives a single test, so the fixture empties it first, and taking it empties it again, which
 * leaves a comparison with just what happened since the last take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/LifecycleRecorder.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::LifecycleRecorder;
using Journal = std::vector<std::string>;

// Instantiates a template from inside its own update, once, on a chosen frame.
class SpawnerOnUpdate : public Component {
  public:
    int framesLeft = 1;
    SceneObject* spawned = nullptr;
    void OnUpdate() override {
        // Counts down once per update and goes on below zero afterwards, so the spawn happens a
        // single time: with 2 it fires in the second update, with the default 1 in the first.
        if (--framesLeft == 0) {
            LifecycleRecorder::Journal().push_back("spawner.update");
            spawned = SceneObject::Instantiate("templates/recorded_pair");
            LifecycleRecorder::Journal().push_back("spawner.spawned");
        }
    }
};
PH_REGISTER_COMPONENT(SpawnerOnUpdate) {}

class LifecycleTest : public ::testing::Test {
  protected:
    // Runs after the harness member has been built, so entries left by an earlier test or by
    // starting the harness are dropped.
    void SetUp() override { LifecycleRecorder::Journal().clear(); }
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "core"}}};
    Journal& journal = LifecycleRecorder::Journal();

    Journal TakeJournal() {
        // Swapping with an empty vector hands the entries over and clears the shared journal in
        // one go; `journal` is a reference, so the recorders go on writing to the same vector.
        Journal out;
        out.swap(journal);
        return out;
    }
};

TEST_F(LifecycleTest, TemplateInstantiatedMidFrameCreatesAllBeforeEnablingAndStartsBeforeUpdates) {
    SceneObject* host = SceneObject::Create("Host");
    auto* spawner = host->AddComponent<SpawnerOnUpdate>();
    spawner->framesLeft = 2;
    harness.Step(2);
    // Both markers frame the spawn: create and enable happen inside Instantiate, before it
    // returns, while start and update are still absent in this frame.
    EXPECT_EQ(TakeJournal(), (Journal{"spawner.update", "root.create", "child.create",
                                      "root.enable", "child.enable", "spawner.spawned"}));
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->name(), "Pair(Clone)");
    harness.Step(1);
    EXPECT_EQ(TakeJournal(), (Journal{"root.start", "child.start", "root.update", "child.update"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoUpdatesAndDestroyedOnesGetNothingMore) {
    SceneObject* pair = harness.Instantiate("templates/recorded_pair");
    ASSERT_NE(pair, nullptr);
    auto* root = pair->GetComponent<LifecycleRecorder>();
    harness.Step(1);
    TakeJournal();

    // The disable notice comes at once and a single time; the two frames after it then bring
    // updates for the child alone.
    root->SetEnabled(false);
    harness.Step(2);
    EXPECT_EQ(TakeJournal(), (Journal{"root.disable", "child.update", "child.update"}));

    root->SetEnabled(true);
    pair->FindChild("Child")->SetActive(false);
    harness.Step(1);
    // The first two entries come from the calls themselves, before the frame runs. There is no
    // second "root.start": enabling again does not start a component anew.
    EXPECT_EQ(TakeJournal(), (Journal{"root.enable", "child.disable", "root.update"}));

    Handle<LifecycleRecorder> handle(root);
    SceneObject::Destroy(pair);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    harness.Step(1);
    EXPECT_FALSE(handle);
    // The inactive child is destroyed with its parent; it was created, so it is told.
    EXPECT_EQ(TakeJournal(), (Journal{"root.disable", "root.destroy", "child.destroy"}));
    harness.Step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWaitForTheirFirstActivation) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->SetActive(false);
    auto* recorder = holder->AddComponent<LifecycleRecorder>();
    // Set while the object is inactive, and early enough for even the create entry to carry the
    // label, since creation too waits for activation.
    recorder->label = "late";
    harness.Step(2);
    EXPECT_TRUE(journal.empty());
    holder->SetActive(true);
    harness.Step(1);
    EXPECT_EQ(TakeJournal(), (Journal{"late.create", "late.enable", "late.start", "late.update"}));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlacementAndLookupsFindObjects) {
    SceneObject* a = SceneObject::Create("A");
    a->SetPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalEulerAngles({0, 0, 90});
    SceneObject* b = SceneObject::Create("B");
    b->SetPosition({10, 4, 0});
    b->SetTag("Ball");
    b->SetLayer(14);
    // With true the world position is kept and the local one is worked out anew from the parent's
    // placement, turn and scale.
    b->SetParent(a, true);
    EXPECT_NEAR(b->position().x, 10, 1e-4);
    EXPECT_NEAR(b->position().y, 4, 1e-4);
    // 4 up in the world is 2 along the parent's x axis once turned and scaled.
    EXPECT_NEAR(b->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(b->localPosition().y, 0, 1e-4);
    EXPECT_EQ(harness.Find("A/B"), b);
    EXPECT_EQ(harness.engine().scenes().active().FindWithTag("Ball"), b);
    EXPECT_EQ(harness.engine().scenes().active().FindAllInLayer(14), std::vector<SceneObject*>{b});
    // With false the local position (2, 0, 0) is kept instead and, without a parent, becomes the
    // world position, so x goes from 10 to 2.
    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->position().x, 2, 1e-4);
}

TEST_F(LifecycleTest, AppQuitReachesEveryLiveComponent) {
    harness.Instantiate("templates/recorded_pair");
    harness.Step(1);
    TakeJournal();
    harness.engine().Quit();
    Journal quit = TakeJournal();
    // Searched for rather than compared as a whole, so the order among components at quit is left
    // open.
    EXPECT_NE(std::find(quit.begin(), quit.end(), "root.quit"), quit.end());
    EXPECT_NE(std::find(quit.begin(), quit.end(), "child.quit"), quit.end());
}

}  // namespace
}  // namespace ph
