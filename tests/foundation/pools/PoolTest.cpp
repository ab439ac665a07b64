/*
 * Exercises two object pools in a small fixture scene. SmartPool keeps a container of numbered
 * copies for each template and hands out ready ones from a stack, making a new copy when none is
 * left. ObjectPooling keeps one flat list filled at start, searches it by name for an inactive
 * copy, and falls back to a template with the requested name. In both, an inactive object is a
 * free one, so activating and deactivating copies is part of how the pools are used.
 */
#include <gtest/gtest.h>

#include "foundation/pools/ObjectPooling.h"
#include "foundation/pools/PoolIdentify.h"
#include "foundation/pools/SmartPool.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.LoadScenePath("scenes/pooling")) << harness.log().Text();
        // The step lets the scene's components start, which is when ObjectPooling fills its list.
        harness.Step(1);
        smart = SmartPool::Instance();
        ASSERT_NE(smart, nullptr);
        coin = SceneObject::Create("coin");
        coin->SetActive(false);  // a template kept in the scene, as levels do
    }
    // Looks at each copy's own active flag, not its parents', so the count does not depend on
    // whether the container itself is active.
    int CountActive(SceneObject* container) {
        int n = 0;
        for (const auto& c : container->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }

    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "core"}}};
    SmartPool* smart = nullptr;
    SceneObject* coin = nullptr;
};

TEST_F(PoolTest, CopiesAreNamedWithATwoDigitSerial) {
    std::vector<SceneObject*> spawned;
    // Eleven copies take the serial from 00 past 09 to 10. None is despawned, so each call has to
    // make a new one.
    for (int i = 0; i < 11; ++i) spawned.push_back(smart->Spawn(coin, {0, 0, 0}, Quat{}));
    EXPECT_EQ(spawned[0]->name(), "coin_00");
    EXPECT_EQ(spawned[9]->name(), "coin_09");
    EXPECT_EQ(spawned[10]->name(), "coin_10");
    EXPECT_EQ(spawned[10]->parent()->name(), "coin_pool");
    EXPECT_EQ(spawned[10]->parent()->parent(), smart->object());
    EXPECT_NE(spawned[3]->GetComponent<PoolIdentify>(), nullptr);
}

TEST_F(PoolTest, PreloadLeavesOnlyReadyInactiveObjectsAndSpawnReusesThem) {
    smart->Preload(coin, 5);
    SceneObject* container = smart->PoolOf(coin)->container();
    ASSERT_EQ(container->childCount(), 5);
    EXPECT_EQ(CountActive(container), 0);
    // Position and scale are set again on every spawn, because a reused object still carries the
    // values of its last use.
    SceneObject* a = smart->Spawn(coin, {3, 4, 0}, Quat{}, {2, 2, 1});
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->position().x, 3);
    EXPECT_EQ(a->localScale().x, 2);
    EXPECT_EQ(container->childCount(), 5) << "a ready object is reused";
    smart->Despawn(a);
    smart->Despawn(a);  // twice: still one entry on the stack
    // If the second Despawn had pushed the object again, b and c would be the same object, in use
    // by two callers at once.
    SceneObject* b = smart->Spawn(coin, {0, 0, 0}, Quat{});
    SceneObject* c = smart->Spawn(coin, {0, 0, 0}, Quat{});
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(container->childCount(), 5);
}

TEST_F(PoolTest, AReadyObjectDestroyedFromOutsideIsSkipped) {
    smart->Preload(coin, 2);
    SceneObject* container = smart->PoolOf(coin)->container();
    // Ready objects are handed out last in, first out, so coin_01 would be next. Once it is
    // destroyed, its stack entry refers to nothing, and Spawn has to pass over it to reach
    // coin_00.
    SceneObject* top = container->GetChild(1);  // despawned last, so on top
    SceneObject::Destroy(top);
    harness.Step(1);
    SceneObject* got = smart->Spawn(coin, {0, 0, 0}, Quat{});
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "coin_00");
    EXPECT_TRUE(got->activeInHierarchy());
}

TEST_F(PoolTest, ReturnAndDestroyPoolsAndForgetThemAfterASceneLoad) {
    smart->Spawn(coin, {0, 0, 0}, Quat{});
    smart->Spawn(coin, {0, 0, 0}, Quat{});
    SceneObject* plain = SceneObject::Create("plain");
    smart->Despawn(plain);
    EXPECT_FALSE(plain->activeSelf()) << "an object from no pool is just deactivated";
    smart->ReturnPoolAll();
    // Returning everything deactivates the copies but keeps the pool and its container, whereas
    // DestroyPool below removes both.
    EXPECT_EQ(CountActive(smart->PoolOf(coin)->container()), 0);
    smart->DestroyPool(coin);
    EXPECT_EQ(smart->PoolOf(coin), nullptr);
    // The pool is forgotten at once, but its container object leaves the scene only after a step.
    harness.Step(1);
    EXPECT_EQ(harness.Find("coin_pool"), nullptr);
}

TEST_F(PoolTest, ObjectPoolingFillsOnStartAndGrowsWhenEveryCopyIsInUse) {
    auto* pooling = ObjectPooling::Instance();
    ASSERT_NE(pooling, nullptr);
    ASSERT_EQ(pooling->pooledObjects.size(), 3u);
    for (const auto& h : pooling->pooledObjects) {
        EXPECT_EQ(h->name(), "spark");
        EXPECT_FALSE(h->activeSelf());
        EXPECT_EQ(h->parent(), pooling->object());
    }
    // Free copies are found by their given name; when none is free, a copy of
    // the template named "coin" is made (by the template's own name).
    for (int i = 0; i < 3; ++i) pooling->GetPooledObject("spark")->SetActive(true);
    EXPECT_EQ(pooling->GetPooledObject("spark"), nullptr) << "no template is named spark";
    SceneObject* holder = SceneObject::Create("Holder");
    // The pooled copies are all named spark, so a search for coin finds none and makes a copy from
    // the template of that name. The new copy is also named spark, goes under the given holder and
    // joins the list still inactive.
    SceneObject* more = pooling->GetPooledObject("coin", holder, 5, 6, 0, 3, 3, 1);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->name(), "spark");
    EXPECT_EQ(more->parent(), holder);
    EXPECT_EQ(more->position().y, 6);
    EXPECT_FALSE(more->activeSelf());
    more->SetActive(true);
    // This second request for coin adds another copy for the same reason, so the list holds 3 + 1
    // + 1 = 5.
    EXPECT_NE(pooling->GetPooledObject("coin"), more);
    EXPECT_EQ(pooling->pooledObjects.size(), 5u) << "the pool grows without limit";
    // An unknown template name gives null and adds no entry, so the list never gains an empty slot
    // from it.
    EXPECT_EQ(pooling->InstantiateByName("nothing"), nullptr);
    EXPECT_EQ(pooling->pooledObjects.size(), 5u);
}

}  // namespace
}  // namespace ph
