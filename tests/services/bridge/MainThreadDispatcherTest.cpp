/*
 * Exercises a queue that carries work from other threads to the frame loop. Enqueue only stores an
 * action or a routine, and stepping the harness drains the queue on the main thread. From this the
 * tests check the order of actions, nested enqueueing, waiting routines, many producers at once,
 * an action that throws, and the lookup of the current dispatcher. The queue count and the
 * instance are reached through static functions, so DispatcherRun steps the harness on the way out
 * to leave nothing behind.
 */
#include "services/bridge/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// The fixtures' scenes are empty: nothing moves on to another scene.
HarnessOptions Options() {
    HarnessOptions options;
    options.extraAssetRoots = {test::FixturesRoot() / "services"};
    return options;
}

// A dispatcher on its own object in a fresh headless run.
struct DispatcherRun {
    // Declared as the first member so that it is running before the constructor creates a scene
    // object, and still alive when the destructor body steps it.
    HeadlessHarness harness{Options()};
    MainThreadDispatcher* dispatcher = nullptr;

    DispatcherRun() {
        harness.LoadScenePath("scenes/splash");
        dispatcher = SceneObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
        // Gives the new component a first frame before a test queues anything on it.
        harness.Step(1);
    }
    ~DispatcherRun() {
        harness.Step(2);  // nothing is left queued for the next test
    }
};

TEST(MainThreadDispatcherTest, ActionsRunInTheNextDrainInOrderWithThoseTheyQueue) {
    DispatcherRun run;
    EXPECT_EQ(MainThreadDispatcher::Instance(), run.dispatcher);
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    std::vector<std::string> ran;
    std::vector<unsigned long long> frames;
    MainThreadDispatcher* d = run.dispatcher;
    d->Enqueue([&] {
        ran.push_back("a");
        frames.push_back(Time::frameCount());
        // Queued during the drain: runs in the same drain, after what was queued before it.
        d->Enqueue([&] {
            ran.push_back("a2");
            frames.push_back(Time::frameCount());
        });
    });
    d->Enqueue([&] {
        ran.push_back("b");
        frames.push_back(Time::frameCount());
    });
    EXPECT_TRUE(ran.empty()) << "nothing runs at enqueue";
    // The three actions have to record this one number; if a2 were put off to a later drain, it
    // would record next + 1 instead.
    unsigned long long next = Time::frameCount() + 1;
    run.harness.Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a2"}));
    EXPECT_EQ(frames, (std::vector<unsigned long long>{next, next, next}));
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST(MainThreadDispatcherTest, AQueuedRoutineStartsOnTheDispatcher) {
    DispatcherRun run;
    std::vector<unsigned long long> steps;
    // The coroutine reads its captures through the lambda object, not through a copy. The lambda
    // therefore stays in a named variable until the test ends; a temporary made inside the Enqueue
    // call would be gone before the routine resumes.
    auto routine = [&]() -> Routine {
        steps.push_back(Time::frameCount());
        co_await WaitFrames(2);
        steps.push_back(Time::frameCount());
    };
    run.dispatcher->Enqueue(routine());
    // Four frames leave room for the start and the wait of two: a routine that starts in frame n
    // writes its second entry in frame n + 2.
    run.harness.Step(4);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], 2u);
}

TEST(MainThreadDispatcherTest, ManyThreadsEnqueueingAtOnceLoseNothingAndKeepTheirOrder) {
    DispatcherRun run;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the main thread
    std::atomic<int> started{0};
    // Holds the threads back until all eight are running, so that their enqueueing overlaps
    // instead of happening one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are captured by value because the loop has moved on by the time the
                // action runs.
                run.dispatcher->Enqueue([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    while (started < kThreads) std::this_thread::yield();
    go = true;
    // The frame loop drains while the threads are still enqueueing.
    for (int frame = 0; frame < 10000; ++frame) {
        run.harness.Step(1);
        size_t total = 0;
        for (auto& s : seen) total += s.size();
        if (total == kThreads * kPerThread) break;
    }
    // Joined before the assertions, because a failing ASSERT returns from the test and destroying
    // a thread that is still joinable terminates the program.
    for (auto& th : threads) th.join();
    run.harness.Step(1);
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        // Order is promised per thread only: each list must read 0 to 499, while actions of
        // different threads may mix in whatever way they arrive.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadDispatcherTest, AThrowingActionReleasesTheLockAndTheRestRunsNextDrain) {
    DispatcherRun run;
    std::vector<int> ran;
    run.dispatcher->Enqueue([&] { ran.push_back(1); });
    run.dispatcher->Enqueue([] { throw std::runtime_error("broken action"); });
    run.dispatcher->Enqueue([&] { ran.push_back(3); });
    // The exception leaves through Step after the first action has run, with the third still
    // waiting in the queue.
    EXPECT_THROW(run.harness.Step(1), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});

    // Another thread can take the lock at once.
    auto other =
        std::async(std::launch::async, [&] { run.dispatcher->Enqueue([&] { ran.push_back(4); }); });
    // Enqueue would block on a lock still held by the broken drain, so a finished call shows that
    // the lock was released.
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the lock was kept after the throw";
    run.harness.Step(1);
    // 3 was left over from the broken drain and runs ahead of 4, which was queued later. The
    // throwing action is gone from the queue, or this second Step would throw again.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadDispatcherTest, InstanceFindsADispatcherInTheLoadedScenesAndForgetsADestroyedOne) {
    HeadlessHarness harness(Options());
    harness.LoadScenePath("scenes/splash");
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    SceneObject* o = SceneObject::Create("Dispatcher");
    auto* d = o->AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);
    // The dispatcher goes away with its object; after the next frame, the lookup must return null
    // and not the pointer it handed out before.
    SceneObject::Destroy(o);
    harness.Step(1);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

}  // namespace
}  // namespace ph
