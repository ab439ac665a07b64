#include "services/bridge/MainThreadDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

#include "platform/app/Engine.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ph {
namespace {

// The queue and its lock. The lock is recursive: an action that runs inside
// the drain may enqueue more, on the same thread, while the drain holds it.
struct ActionQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void(MainThreadDispatcher&)>> actions;
};

ActionQueue& Queue() {
    static ActionQueue queue;
    return queue;
}

Handle<MainThreadDispatcher>& Recorded() {
    static Handle<MainThreadDispatcher> instance;
    return instance;
}

}  // namespace

PH_REGISTER_COMPONENT(MainThreadDispatcher) {}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = Recorded().get()) return d;
    if (Engine* engine = Engine::Current(); engine) {
        for (Scene* scene : engine->scenes().loadedScenes()) {
            if (auto* found = scene->FindComponent<MainThreadDispatcher>(true)) {
                Recorded() = found;
                return found;
            }
        }
    }
    return nullptr;
}

bool MainThreadDispatcher::Exists() {
    return Recorded().get() != nullptr;
}

void MainThreadDispatcher::Push(QueuedAction action) {
    ActionQueue& q = Queue();
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    q.actions.push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    // A routine is move-only and the queue's actions are copyable.
    auto shared = std::make_shared<Routine>(std::move(routine));
    Push([shared](MainThreadDispatcher& d) { d.StartRoutine(std::move(*shared)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Push([action = std::move(action)](MainThreadDispatcher& d) {
        std::exception_ptr failure;
        d.StartRoutine(ActionWrapper(action, &failure));  // runs the action now
        if (failure) std::rethrow_exception(failure);
    });
}

Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action,
                                            std::exception_ptr* failure) {
    bool failed = false;
    try {
        if (action) action();
    } catch (...) {
        // A routine's body must not let an exception out; the drain that
        // started it passes it on instead.
        if (failure) *failure = std::current_exception();
        failed = true;
    }
    if (failed) co_return;
    co_await WaitFrames(1);
}

size_t MainThreadDispatcher::QueuedCount() {
    ActionQueue& q = Queue();
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    return q.actions.size();
}

void MainThreadDispatcher::OnCreate() {
    if (!Recorded()) Recorded() = this;
}

void MainThreadDispatcher::OnUpdate() {
    Drain();
}

void MainThreadDispatcher::Drain() {
    ActionQueue& q = Queue();
    // Held for the whole drain and released however it ends, also when an
    // action throws.
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    while (!q.actions.empty()) {
        QueuedAction action = std::move(q.actions.front());
        q.actions.pop_front();
        action(*this);
    }
}

void MainThreadDispatcher::OnDestroy(bool) {
    if (Recorded().get() == this) Recorded().reset();
}

}  // namespace ph
